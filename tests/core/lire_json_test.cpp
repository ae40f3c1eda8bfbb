/*
 * Checks lireJson's bound on nesting depth and its refusal of anything beyond a single JSON value.
 * Exactly kProfondeurJsonMax levels read, and one more fails with kJsonTropProfond. Trailing text,
 * embedded NUL bytes and empty input fail with kJsonIllisible.
 */
#include "core/common/lire_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

std::string imbrique(int niveaux) { return std::string(niveaux, '[') + std::string(niveaux, ']'); }

TEST(LireJson, ProfondeurBorneeAuxLimites) {
  struct Cas {
    std::string texte;
    const char* echec;  // nullptr: read
  };
  const Cas cas[] = {
      {imbrique(kProfondeurJsonMax), nullptr},
      {imbrique(kProfondeurJsonMax + 1), kJsonTropProfond},
      {R"({"x":)" + imbrique(100'000) + "}", kJsonTropProfond},
      {std::string(100'000, '['), kJsonTropProfond},  // refused before the missing ends are seen
      {R"({"a":[1,{"b":"é"}]})", nullptr},
      {R"(["[[[[", "\\\"[[", "]"])", nullptr},  // brackets inside strings do not nest
      {"[\"" + std::string(100, '[') + "\"]", nullptr},
      {"{} {}", kJsonIllisible},
      {"{} x", kJsonIllisible},
      {std::string("{}\0 n'importe quoi", 18), kJsonIllisible},  // the parser's end of input
      {std::string("{}\0", 3), kJsonIllisible},
      {std::string("[\"a\0b\"]", 7), kJsonIllisible},
      {"", kJsonIllisible},
  };
  for (const auto& [texte, echec] : cas) {
    const auto lu = lireJson(texte);
    SCOPED_TRACE(texte.substr(0, 80));
    if (echec == nullptr) {
      EXPECT_TRUE(lu.ok());
    } else {
      ASSERT_FALSE(lu.ok());
      EXPECT_EQ(lu.message(), echec);
    }
  }
}

TEST(LireJson, ObjetsEtTableauxComptentPareil) {
  std::string texte;
  // Alternates object and array levels up to the maximum depth, so both kinds count alike.
  // Wrapping the result in one more array must then fail.
  for (int i = 0; i < kProfondeurJsonMax; ++i) texte += i % 2 ? "[" : R"({"a":)";
  for (int i = kProfondeurJsonMax - 1; i >= 0; --i) texte += i % 2 ? "]" : "}";
  ASSERT_TRUE(lireJson(texte).ok());
  EXPECT_EQ(lireJson("[" + texte + "]").message(), kJsonTropProfond);
}

}  // namespace
}  // namespace velorin
