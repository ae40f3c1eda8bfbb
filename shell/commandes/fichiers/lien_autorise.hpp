#pragma once

#include <string_view>

namespace velorin::shell {

// The only links the page may have opened outside the application: WhatsApp's click-to-chat
// address, the same one the page builds its message links with.
inline constexpr std::string_view PREFIXE_LIEN_AUTORISE = "https://wa.me/";

// The whole link is checked, not only its start, because it reaches the system's opener:
// the prefix (byte for byte, so another scheme or the host in capitals is refused), one or
// more digits, then nothing or "?text=" followed by characters a URI component encoder
// leaves as they are (letters, digits, - _ . ! ~ * ' ( )) and "%" with two hexadecimal digits.
bool lienAutorise(std::string_view url);

}  // namespace velorin::shell
