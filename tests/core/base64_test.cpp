/*
 * Tests decoderBase64 and encoderBase64. It covers a parameterised set of accepted inputs with
 * their decoded bytes, inputs that must be refused with one fixed message, and round trips from
 * bytes to padded text and back.
 */
#include "core/common/base64.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace velorin {
namespace {

struct CasBase64 {
  const char* entree;
  std::string attendu;
  // PrintTo makes gtest name a failing case by its input text instead of dumping the struct's
  // bytes.
  friend void PrintTo(const CasBase64& cas, std::ostream* sortie) { *sortie << '"' << cas.entree << '"'; }
};

class Base64Valide : public testing::TestWithParam<CasBase64> {};

TEST_P(Base64Valide, Decode) {
  const auto octets = decoderBase64(GetParam().entree);
  ASSERT_TRUE(octets.ok()) << octets.message();
  EXPECT_EQ(octets.valeur(), GetParam().attendu);
}

// The cases cover missing padding, whitespace skipped anywhere (CR, LF, space, tab, form feed),
// and the characters + and / with high bytes, e.g. "+/+/" gives 0xFB 0xFF 0xBF.
INSTANTIATE_TEST_SUITE_P(Cas, Base64Valide,
                         testing::Values(CasBase64{"", ""}, CasBase64{"aGVsbG8=", "hello"},
                                         CasBase64{"aGVsbG8", "hello"},
                                         CasBase64{"aGVs\r\nbG8g d29y\tbGQ=\f", "hello world"},
                                         CasBase64{"YQ==", "a"}, CasBase64{"YQ", "a"},
                                         CasBase64{"YWI=", "ab"}, CasBase64{"YWJj", "abc"},
                                         // Reading stops at the first "=": what follows is never looked at.
                                         CasBase64{"YQ==!!!", "a"}, CasBase64{"YQ=YWJj", "a"},
                                         CasBase64{"AP8A/+7d", std::string("\x00\xff\x00\xff\xee\xdd", 6)},
                                         CasBase64{"+/+/", "\xfb\xff\xbf"}));

TEST(Base64Invalide, RefuseToutCaractereHorsAlphabetAvantLeSigneEgal) {
  // Covers a symbol, the URL-safe characters - and _, a vertical tab (unlike the form feed
  // accepted above) and a non-ASCII letter.
  for (const char* entree : {"a!b", "aGVs-bG8", "aGVs_bG8", "aGVsbG8\v", "é"}) {
    const auto octets = decoderBase64(entree);
    ASSERT_FALSE(octets.ok()) << entree;
    EXPECT_EQ(octets.message(), "Caractère base64 invalide");
  }
}

// Every canonical text decodes back to the bytes it was made from, padding included.
TEST(Base64, EncodeAvecRemplissageEtRelitCeQuIlEcrit) {
  const std::pair<std::string, const char*> cas[] = {{"", ""},
                                                     {"a", "YQ=="},
                                                     {"ab", "YWI="},
                                                     {"abc", "YWJj"},
                                                     {std::string("\x00\xff\x00\xff\xee\xdd", 6), "AP8A/+7d"},
                                                     {"\xfb\xff\xbf", "+/+/"},
                                                     {"%PDF-1.7\n", "JVBERi0xLjcK"}};
  for (const auto& [octets, texte] : cas) {
    EXPECT_EQ(encoderBase64(octets), texte);
    // valeur() is read without checking ok(), so each of these texts must decode.
    EXPECT_EQ(decoderBase64(texte).valeur(), octets);
  }
}

}  // namespace
}  // namespace velorin
