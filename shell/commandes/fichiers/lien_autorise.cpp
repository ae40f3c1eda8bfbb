/*
 * Checks a link before it reaches the system's opener. lienAutorise strips the fixed prefix and
 * requires a run of digits, then accepts either the end of the text or a "?text=" query that
 * messageEncode scans one character at a time.
 */
#include "shell/commandes/fichiers/lien_autorise.hpp"

#include "core/common/chiffre_hex.hpp"

namespace velorin::shell {

namespace {

constexpr std::string_view DEBUT_MESSAGE = "?text=";

bool chiffre(char c) { return c >= '0' && c <= '9'; }

bool laisseTelQuel(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || chiffre(c) ||
         std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
}

// Each character must be left as is or start a "%" escape. The escape's next two characters are
// checked with valueChiffreHex and skipped, so a "%" too near the end is refused and an empty
// message passes.
bool messageEncode(std::string_view message) {
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (laisseTelQuel(message[i])) continue;
    if (message[i] != '%' || i + 2 >= message.size() || !valeurChiffreHex(message[i + 1]) ||
        !valeurChiffreHex(message[i + 2]))
      return false;
    i += 2;
  }
  return true;
}

}  // namespace

bool lienAutorise(std::string_view url) {
  if (!url.starts_with(PREFIXE_LIEN_AUTORISE)) return false;
  url.remove_prefix(PREFIXE_LIEN_AUTORISE.size());
  std::size_t chiffres = 0;
  while (chiffres < url.size() && chiffre(url[chiffres])) ++chiffres;
  if (chiffres == 0) return false;
  url.remove_prefix(chiffres);
  if (url.empty()) return true;
  return url.starts_with(DEBUT_MESSAGE) && messageEncode(url.substr(DEBUT_MESSAGE.size()));
}

}  // namespace velorin::shell
