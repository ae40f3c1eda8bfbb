/*
 * Converts between bytes and standard base64 text. Decoding packs six bits per character into an
 * accumulator and emits a byte whenever eight are ready. Encoding maps each three-byte block to
 * four characters, with '=' padding.
 */
#include "core/common/base64.hpp"

#include "core/common/espace_ascii.hpp"

namespace velorin {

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
  // This is capacity only: skipped white space makes the real output smaller.
  octets.reserve(texte.size() / 4 * 3 + 3);
  unsigned accumulateur = 0;
  int bits = 0;
  for (const char c : texte) {
    if (estSaute(c)) continue;
    if (c == '=') break;
    const int valeur = valeurBase64(c);
    if (valeur < 0) return Resultat<std::string>::echec("Caractère base64 invalide");
    // Only the low 24 bits are kept, and at most 12 bits are ever pending, so shifting never
    // overflows the accumulator.
    accumulateur = (accumulateur << 6 | static_cast<unsigned>(valeur)) & 0xFFFFFF;
    bits += 6;
    // Trace "TWE": T=19 and W=22 make 12 bits and emit 0x4D, leaving 4 bits; E=4 makes 10 bits and
    // emits 0x61. The last 2 bits, short of a byte, are dropped.
    if (bits >= 8) {
      bits -= 8;
      octets += static_cast<char>((accumulateur >> bits) & 0xFF);
    }
  }
  return octets;
}

std::string encoderBase64(std::string_view octets) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texte;
  texte.reserve((octets.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    // reste counts the bytes left from i; below 3, the missing bytes stay zero and their
    // characters become '='.
    const std::size_t reste = octets.size() - i;
    unsigned bloc = static_cast<unsigned char>(octets[i]) << 16;
    if (reste > 1) bloc |= static_cast<unsigned char>(octets[i + 1]) << 8;
    if (reste > 2) bloc |= static_cast<unsigned char>(octets[i + 2]);
    texte += kAlphabet[(bloc >> 18) & 63];
    texte += kAlphabet[(bloc >> 12) & 63];
    texte += reste > 1 ? kAlphabet[(bloc >> 6) & 63] : '=';
    texte += reste > 2 ? kAlphabet[bloc & 63] : '=';
  }
  return texte;
}

}  // namespace velorin
