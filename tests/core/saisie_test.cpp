/*
 * Checks two input helpers: enMinuscules lowercases French capitals, Œ and Ž but leaves ×, ß,
 * digits, punctuation and CJK text as given; estPinValide accepts exactly six ASCII digits.
 */
#include "core/common/saisie.hpp"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(Saisie, MinusculesDesLettresFrancaises) {
  struct Cas {
    const char* saisi;
    const char* attendu;
  };
  for (const Cas& cas :
       {Cas{"PATRON", "patron"}, Cas{"Émile", "émile"}, Cas{"ÇÀÉÈÊËÎÏÔÛÙÜŸ", "çàéèêëîïôûùüÿ"},
        Cas{"ŒUVRE", "œuvre"}, Cas{"Ž×ß", "ž×ß"}, Cas{"a1_-.@", "a1_-.@"}, Cas{"日本", "日本"}}) {
    EXPECT_EQ(enMinuscules(cas.saisi), cas.attendu) << cas.saisi;
  }
}

TEST(Saisie, PinDeSixChiffresAscii) {
  EXPECT_TRUE(estPinValide("000000"));
  // Five or seven digits, a space, a letter or fullwidth digits each fail.
  for (const char* pin : {"", "12345", "1234567", "12 456", "12345a", "１２３４５６"})
    EXPECT_FALSE(estPinValide(pin)) << pin;
}

}  // namespace
}  // namespace velorin
