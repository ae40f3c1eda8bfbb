#pragma once

#include <string_view>

namespace velorin::shell {

// The only links the page may have opened outside the application: WhatsApp's click-to-chat
// address, the same one the page builds its message links with.
inline constexpr std::string_view PREFIXE_LIEN_AUTORISE = "https://wa.me/";

// Compared byte for byte: another scheme, or the host written in capitals, is refused.
inline bool lienAutorise(std::string_view url) { return url.starts_with(PREFIXE_LIEN_AUTORISE); }

}  // namespace velorin::shell
