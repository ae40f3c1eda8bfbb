/*
 * Lowercases UTF-8 text one character at a time and checks a six-digit PIN. enMinuscules decodes
 * only well-formed two-byte sequences into a code point, maps it through minuscule and encodes the
 * result again with ajouterUtf8. ASCII bytes go through minuscule directly. Every other byte is
 * copied unchanged, so longer characters and stray bytes pass through as they came.
 */
#include "core/common/saisie.hpp"

namespace velorin {
namespace {

void ajouterUtf8(std::string& sortie, char32_t point) {
  if (point < 0x80) {
    sortie.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    sortie.push_back(static_cast<char>(0xc0 | (point >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3f)));
  } else {
    sortie.push_back(static_cast<char>(0xe0 | (point >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3f)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3f)));
  }
}

char32_t minuscule(char32_t p) {
  if (p >= U'A' && p <= U'Z') return p + 0x20;
  // Latin-1 capitals À to Þ sit 0x20 below their lower case, with × (0xd7) skipped because it is
  // not a letter: É 0xc9 gives é 0xe9.
  if (p >= 0xc0 && p <= 0xde && p != 0xd7) return p + 0x20;
  // Ÿ is the one capital whose lower case ÿ lies in another block (Latin-1).
  if (p == 0x178) return 0xff;
  if (p == 0x130) return U'i';  // İ: the page gives "i" + a combining dot; close enough for a login name
  // In these runs each capital has an even code point and its lower case follows it: Ā 0x100 gives
  // ā 0x101, and an odd point is already lower case.
  if ((p >= 0x100 && p <= 0x137) || (p >= 0x14a && p <= 0x177)) return (p % 2 == 0) ? p + 1 : p;
  // Here the capitals are odd instead: Ĺ 0x139 gives ĺ 0x13a.
  if ((p >= 0x139 && p <= 0x148) || (p >= 0x179 && p <= 0x17e)) return (p % 2 == 1) ? p + 1 : p;
  return p;
}

}  // namespace

std::string enMinuscules(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  std::size_t i = 0;
  while (i < texte.size()) {
    const auto octet = static_cast<unsigned char>(texte[i]);
    // Two-byte sequences cover every letter changed here; anything else is copied as is.
    if ((octet & 0xe0) == 0xc0 && i + 1 < texte.size() &&
        (static_cast<unsigned char>(texte[i + 1]) & 0xc0) == 0x80) {
      // É is 0xc3 0x89: (0x03 << 6) | 0x09 = 0xc9.
      const char32_t point = ((octet & 0x1f) << 6) | (static_cast<unsigned char>(texte[i + 1]) & 0x3f);
      ajouterUtf8(sortie, minuscule(point));
      i += 2;
    } else {
      // A byte of 0x80 or more here is a lone continuation byte or the lead of a longer sequence,
      // kept as is.
      sortie.push_back(octet < 0x80 ? static_cast<char>(minuscule(octet)) : texte[i]);
      ++i;
    }
  }
  return sortie;
}

bool estPinValide(std::string_view pin) {
  if (pin.size() != 6) return false;
  for (char c : pin)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace velorin
