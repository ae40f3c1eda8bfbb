#include "core/documents/majuscules.hpp"

namespace velorin::documents {
namespace {

char32_t majuscule(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs capital and small letter side by side, the small one odd except
  // in the two runs where it is even.
  const bool petiteImpaire = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool petitePaire = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((petiteImpaire && c % 2 == 1) || (petitePaire && c % 2 == 0)) return c - 1;
  return c;
}

// Every letter of those alphabets, small or capital, is two bytes long in UTF-8.
void ajouterDeuxOctets(std::string& sortie, char32_t c) {
  sortie += static_cast<char>(0xC0 | (c >> 6));
  sortie += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string enMajuscules(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    const auto octet = static_cast<unsigned char>(texte[i]);
    // Only two-byte sequences hold letters that change; the rest is copied byte for byte.
    if (octet >= 0xC2 && octet < 0xE0 && i + 1 < texte.size()) {
      const char32_t c = ((octet & 0x1F) << 6) | (static_cast<unsigned char>(texte[i + 1]) & 0x3F);
      ajouterDeuxOctets(sortie, majuscule(c));
      i += 2;
    } else {
      sortie += static_cast<char>(octet >= 'a' && octet <= 'z' ? octet - 0x20 : octet);
      ++i;
    }
  }
  return sortie;
}

}  // namespace velorin::documents
