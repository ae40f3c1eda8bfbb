#pragma once

#include <string>
#include <string_view>

namespace velorin::server {

// Bytes read as UTF-8, each invalid sequence (maximal invalid subpart) replaced by U+FFFD,
// so that paths and documents coming from the network are always valid text.
std::string utf8Repare(std::string_view octets);

// "%XY" (two hexadecimal digits, or "+" and one digit) becomes that byte, any other "%"
// stays, "+" becomes a space; the result is then read as UTF-8.
std::string decoderChemin(std::string_view brut);

// ASCII white space (space, tab, CR, LF, FF, VT) removed at both ends.
std::string_view rognerAscii(std::string_view texte);

}  // namespace velorin::server
