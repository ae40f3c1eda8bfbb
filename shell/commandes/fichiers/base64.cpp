#include "shell/commandes/fichiers/base64.hpp"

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

bool espaceAscii(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

Resultat<std::string> decoderBase64(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size() / 4 * 3 + 3);
  unsigned accumulateur = 0;
  int bits = 0;
  for (const char c : texte) {
    if (espaceAscii(c)) continue;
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
