#include "core/securite/hachage.hpp"

#include <gtest/gtest.h>

namespace velorin::securite {
namespace {

// Vectors shared with the collaborators' browsers: computed independently by a pure
// JavaScript PBKDF2 and by another OpenSSL binding, 600 000 iterations.
TEST(Hachage, VecteursConnusDuContrat) {
  struct Cas {
    const char* secret;
    const char* sel;
    const char* attendu;
  };
  for (const Cas& cas : {Cas{"123456", "000102030405060708090a0b0c0d0e0f",
                             "93922e39f17be3ac82ee49e41b689b2f825ffcb9b18c64406350c92b4fa3c59c"},
                         Cas{"mot de passe é", "00112233445566778899AABBCCDDEEFF",
                             "1da74b923cb5013550445723ce6af7991f88030aee44f166c9eb7be2c4d50757"}}) {
    const auto hash = hacherSecret(cas.secret, cas.sel);
    ASSERT_TRUE(hash.ok()) << hash.message();
    EXPECT_EQ(hash.valeur(), cas.attendu);
    EXPECT_TRUE(verifierSecret(cas.secret, cas.sel, cas.attendu));
  }
}

TEST(Hachage, SecretPrisTelQueSaisi) {
  const std::string sel = nouveauSelHex();
  const auto hash = hacherSecret("123456", sel);
  ASSERT_TRUE(hash.ok());
  EXPECT_FALSE(verifierSecret(" 123456", sel, hash.valeur()));
  EXPECT_FALSE(verifierSecret("123457", sel, hash.valeur()));
  EXPECT_FALSE(verifierSecret("123456", nouveauSelHex(), hash.valeur()));
}

TEST(Hachage, SelNeufEnHexMinuscule) {
  const std::string sel = nouveauSelHex();
  ASSERT_EQ(sel.size(), 32u);
  EXPECT_EQ(sel.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(sel, nouveauSelHex());
}

TEST(Hachage, SelIllisibleRefuse) {
  for (const char* sel : {"abc", "zz00", "0g"}) {
    const auto hash = hacherSecret("123456", sel);
    ASSERT_FALSE(hash.ok()) << sel;
    EXPECT_FALSE(verifierSecret("123456", sel, ""));
  }
}

TEST(Hachage, ComparaisonEnTempsConstant) {
  EXPECT_TRUE(egauxEnTempsConstant("", ""));
  EXPECT_TRUE(egauxEnTempsConstant("abcdef", "abcdef"));
  EXPECT_FALSE(egauxEnTempsConstant("abcdef", "abcdeg"));
  EXPECT_FALSE(egauxEnTempsConstant("abcdef", "abcde"));
  EXPECT_FALSE(egauxEnTempsConstant("", "a"));
}

}  // namespace
}  // namespace velorin::securite
