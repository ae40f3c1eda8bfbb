#include "server/http/texte.hpp"

#include <gtest/gtest.h>

#include <random>

namespace velorin::server {
namespace {

struct Cas {
  std::string_view entree;
  std::string_view attendu;
};

TEST(DecodageChemin, EchappementsPlusEtUtf8) {
  const Cas cas[] = {
      {"/a%20b+c", "/a b c"},                    // both spellings of a space
      {"/%C3%A9t%C3%A9", "/\xC3\xA9t\xC3\xA9"},  // "été"
      {"/%2e%2E", "/.."},                        // dots arrive encoded too
      {"/%+41",
       "/\x04"
       "1"},             // "+4" reads as the number 4
      {"/%+z", "/% z"},  // not a number: "%" kept, "+" is a space
      {"/%4", "/%4"},    // cut short
      {"/%", "/%"},
      {"/%zz%41", "/%zzA"},
      {"/%-1", "/%-1"},           // only "+" may lead
      {"/%FF", "/\xEF\xBF\xBD"},  // invalid UTF-8 replaced
      {"", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(decoderChemin(c.entree), c.attendu) << c.entree;
}

TEST(Utf8Repare, RemplaceChaqueSousPartieInvalide) {
  const Cas cas[] = {
      {"abc", "abc"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xF0\x9F\x94\x8C", "\xF0\x9F\x94\x8C"},                  // 4-byte character kept
      {"a\xC3", "a\xEF\xBF\xBD"},                                // truncated at the end
      {"\xE2\x82x", "\xEF\xBF\xBDx"},                            // truncated prefix = one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong: two
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate: three
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
      {"\x80z", "\xEF\xBF\xBDz"},
  };
  for (const Cas& c : cas) EXPECT_EQ(utf8Repare(c.entree), c.attendu);
}

// Whatever bytes arrive, the decoded path is valid UTF-8: repairing it again changes nothing.
TEST(DecodageChemin, ToujoursDeLUtf8Valide) {
  std::mt19937 hasard(20261213);
  const std::string alphabet = "%+/aZ09.\xC3\xA9\xE2\x82\xAC\xF0\x9F\x80\xFF\xED\xA0\xC0";
  for (int essai = 0; essai < 20000; ++essai) {
    std::string brut(hasard() % 24, ' ');
    for (char& c : brut)
      c = hasard() % 4 ? alphabet[hasard() % alphabet.size()] : static_cast<char>(hasard());
    const std::string chemin = decoderChemin(brut);
    ASSERT_EQ(utf8Repare(chemin), chemin) << brut;
  }
}

}  // namespace
}  // namespace velorin::server
