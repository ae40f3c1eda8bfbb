/*
 * Tests salted hashing of PINs and passwords. nouveauSelHex makes a fresh hex salt, and
 * hacherSecret derives a hash from a secret and a salt. verifierSecret recomputes that hash and
 * compares it through egauxEnTempsConstant. Shared JSON vectors fix the exact output.
 */
#include "core/securite/hachage.hpp"

#include <gtest/gtest.h>

#include "tests/support/vecteurs.hpp"

namespace velorin::securite {
namespace {

// The collaborators' browsers hash with the same vectors: a PIN set on one side unlocks on the other.
TEST(Hachage, VecteursConnusDuContrat) {
  const nlohmann::json v = tests::vecteurs("hachage.json");
  for (const nlohmann::json& cas : v.at("cas")) {
    // Each vector case gives the secret, the salt and the expected hash as strings.
    const std::string secret = cas.at("secret"), sel = cas.at("sel"), attendu = cas.at("hash");
    const auto hash = hacherSecret(secret, sel);
    ASSERT_TRUE(hash.ok()) << hash.message();
    EXPECT_EQ(hash.valeur(), attendu) << secret;
    EXPECT_TRUE(verifierSecret(secret, sel, attendu));
  }
}

TEST(Hachage, SecretPrisTelQueSaisi) {
  const std::string sel = nouveauSelHex();
  const auto hash = hacherSecret("123456", sel);
  ASSERT_TRUE(hash.ok());
  // A leading space makes verification fail, so secrets are hashed exactly as typed, never
  // trimmed.
  EXPECT_FALSE(verifierSecret(" 123456", sel, hash.valeur()));
  EXPECT_FALSE(verifierSecret("123457", sel, hash.valeur()));
  EXPECT_FALSE(verifierSecret("123456", nouveauSelHex(), hash.valeur()));
}

TEST(Hachage, SelNeufEnHexMinuscule) {
  const std::string sel = nouveauSelHex();
  // 32 lowercase hex characters, which is 16 bytes of salt.
  ASSERT_EQ(sel.size(), 32u);
  EXPECT_EQ(sel.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(sel, nouveauSelHex());
}

TEST(Hachage, SelIllisibleRefuse) {
  // Odd length and non-hex characters are both refused. verifierSecret then returns false rather
  // than an error.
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
  // Inputs of different lengths are unequal even when one is a prefix of the other.
  EXPECT_FALSE(egauxEnTempsConstant("abcdef", "abcde"));
  EXPECT_FALSE(egauxEnTempsConstant("", "a"));
}

}  // namespace
}  // namespace velorin::securite
