#include "shell/commandes/fichiers/base64.hpp"

#include "core/common/espace_ascii.hpp"

namespace velorin::shell {

namespace {

int valeurBase64(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Skipped as a browser's base64 decoding skips them: ASCII white space but the vertical tab,
// which is refused like any character outside the alphabet.
bool estSaute(char c) { return estEspaceAscii(c) && c != '\v'; }

}  // namespace

Resultat<std::string> decoderBase64(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size() / 4 * 3 + 3);
  unsigned accumulateur = 0;
  int bits = 0;
  for (const char c : texte) {
    if (estSaute(c)) continue;
    if (c == '=') break;
    const int valeur = valeurBase64(c);
    if (valeur < 0) return Resultat<std::string>::echec("Caractère base64 invalide");
    accumulateur = (accumulateur << 6 | static_cast<unsigned>(valeur)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets += static_cast<char>((accumulateur >> bits) & 0xFF);
    }
  }
  return octets;
}

}  // namespace velorin::shell
