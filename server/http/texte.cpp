/*
 * Turns network bytes into valid UTF-8: decoderChemin undoes percent escapes and plus signs byte
 * by byte, then hands the result to utf8Repare, which walks it with longueurSequence, copying each
 * valid sequence and writing the replacement character for each invalid subpart.
 */
#include "server/http/texte.hpp"

#include <cstdint>
#include <optional>

#include "core/common/chiffre_hex.hpp"
#include "core/common/espace_ascii.hpp"

namespace velorin::server {

namespace {

constexpr std::string_view kRemplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at `debut`, or of the maximal invalid
// subpart to replace (then `valide` is false).
std::size_t longueurSequence(std::string_view s, std::size_t debut, bool& valide) {
  const auto octet = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t premier = octet(debut);
  valide = true;
  if (premier < 0x80) return 1;
  std::size_t attendus = 0;
  std::uint8_t min2 = 0x80, max2 = 0xBF;
  if (premier >= 0xC2 && premier <= 0xDF) {
    attendus = 1;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    attendus = 2;
    if (premier == 0xE0) min2 = 0xA0;  // overlong
    if (premier == 0xED) max2 = 0x9F;  // surrogates
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    attendus = 3;
    if (premier == 0xF0) min2 = 0x90;  // overlong
    if (premier == 0xF4) max2 = 0x8F;  // beyond U+10FFFF
  } else {
    valide = false;
    return 1;
  }
  // lus counts the bytes accepted so far and is returned as is on a bad or missing continuation,
  // so only those bytes are replaced: for E0 80, 80 is below A0, 1 is returned and the 80 is then
  // replaced on its own, two replacements in all; a final E2 82 gives one.
  std::size_t lus = 1;
  for (std::size_t k = 0; k < attendus; ++k, ++lus) {
    const std::size_t i = debut + lus;
    if (i >= s.size()) {
      valide = false;
      return lus;
    }
    const std::uint8_t o = octet(i);
    // Only the first continuation byte has the narrowed range; the later ones always span 80 to
    // BF.
    const std::uint8_t bas = k == 0 ? min2 : 0x80;
    const std::uint8_t haut = k == 0 ? max2 : 0xBF;
    if (o < bas || o > haut) {
      valide = false;
      return lus;
    }
  }
  return lus;
}

// The two characters after a "%": two hexadecimal digits, or "+" then one.
std::optional<char> octetEchappe(char a, char b) {
  const auto bas = valeurChiffreHex(b);
  if (!bas) return std::nullopt;
  // "%+5" gives the byte 5; "%41" gives 'A'.
  if (a == '+') return static_cast<char>(*bas);
  const auto haut = valeurChiffreHex(a);
  if (!haut) return std::nullopt;
  return static_cast<char>(*haut * 16 + *bas);
}

}  // namespace

std::string utf8Repare(std::string_view octets) {
  std::string sortie;
  // Only a lower bound: an invalid single byte grows to three in the output.
  sortie.reserve(octets.size());
  std::size_t i = 0;
  while (i < octets.size()) {
    bool valide = true;
    const std::size_t n = longueurSequence(octets, i, valide);
    if (valide) {
      sortie.append(octets.substr(i, n));
    } else {
      sortie.append(kRemplacement);
    }
    i += n;
  }
  return sortie;
}

std::string decoderChemin(std::string_view brut) {
  std::string octets;
  octets.reserve(brut.size());
  for (std::size_t i = 0; i < brut.size(); ++i) {
    const char c = brut[i];
    // Two characters must follow the '%'; the decoded byte is pushed raw, so "%2B" gives '+', not
    // a space, and "%25" is not decoded again.
    if (c == '%' && i + 2 < brut.size()) {
      if (const auto o = octetEchappe(brut[i + 1], brut[i + 2])) {
        octets.push_back(*o);
        i += 2;
        continue;
      }
    }
    octets.push_back(c == '+' ? ' ' : c);
  }
  return utf8Repare(octets);
}

// Narrows a view of the same characters, so the caller's text must outlive the result.
std::string_view rognerAscii(std::string_view texte) {
  while (!texte.empty() && estEspaceAscii(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && estEspaceAscii(texte.back())) texte.remove_suffix(1);
  return texte;
}

}  // namespace velorin::server
