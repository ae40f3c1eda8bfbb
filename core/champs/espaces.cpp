/*
 * Finds white space in UTF-8 text without decoding it fully. espaceA decodes at most a three-byte
 * sequence at one position and tests the code point against a fixed list; longueurCaractere steps
 * over any other character. rogner, sansAucunEspace and estBlanc all walk the text with these two
 * helpers, so they agree on what counts as a space.
 */
#include "core/champs/espaces.hpp"

#include <cstdint>

namespace velorin {
namespace {

// Every listed code point is below U+10000, so espaceA never needs to decode a four-byte sequence.
bool estPointEspace(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Byte length of the white-space character starting at `i`, 0 when there is none.
std::size_t espaceA(std::string_view t, std::size_t i) {
  const auto o = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(t[i + k]));
  };
  const std::uint32_t b = o(0);
  if (b < 0x80) return estPointEspace(b) ? 1 : 0;
  // A two-byte lead needs a following byte: C2 A0 decodes to U+00A0 and counts as two bytes. A
  // sequence cut short at the end of the text is not a space.
  if ((b & 0xE0) == 0xC0 && i + 1 < t.size())
    return estPointEspace(((b & 0x1F) << 6) | (o(1) & 0x3F)) ? 2 : 0;
  if ((b & 0xF0) == 0xE0 && i + 2 < t.size()) {
    return estPointEspace(((b & 0x0F) << 12) | ((o(1) & 0x3F) << 6) | (o(2) & 0x3F)) ? 3 : 0;
  }
  return 0;
}

// Byte length of the character starting at `i` (a lone continuation byte counts as one).
std::size_t longueurCaractere(std::string_view t, std::size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  return std::min(n, t.size() - i);
}

}  // namespace

std::string_view rogner(std::string_view texte) {
  std::size_t debut = 0;
  while (debut < texte.size()) {
    const std::size_t n = espaceA(texte, debut);
    if (n == 0) break;
    debut += n;
  }
  std::size_t fin = debut;
  for (std::size_t i = debut; i < texte.size();) {
    const std::size_t n = espaceA(texte, i);
    i += n ? n : longueurCaractere(texte, i);
    if (!n) fin = i;
  }
  return texte.substr(debut, fin - debut);
}

// Copies each non-space character whole, so multi-byte characters are never split.
std::string sansAucunEspace(std::string_view texte) {
  std::string resultat;
  for (std::size_t i = 0; i < texte.size();) {
    const std::size_t n = espaceA(texte, i);
    if (n) {
      i += n;
      continue;
    }
    const std::size_t l = longueurCaractere(texte, i);
    resultat.append(texte.substr(i, l));
    i += l;
  }
  return resultat;
}

bool estBlanc(std::string_view texte) { return rogner(texte).empty(); }

}  // namespace velorin
