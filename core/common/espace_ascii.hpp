#pragma once

namespace velorin {

// Space, tab, line feed, vertical tab, form feed or carriage return: the white space of
// protocol text (HTTP lines, base64), where no character beyond ASCII separates or pads.
constexpr bool estEspaceAscii(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace velorin
