#include "core/common/chiffre_hex.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace velorin {
namespace {

TEST(ChiffreHex, SeizeChiffresDansLesDeuxCassesEtRienAutour) {
  constexpr std::string_view minuscules = "0123456789abcdef", majuscules = "0123456789ABCDEF";
  for (int valeur = 0; valeur < 16; ++valeur) {
    EXPECT_EQ(valeurChiffreHex(minuscules[valeur]), valeur);
    EXPECT_EQ(valeurChiffreHex(majuscules[valeur]), valeur);
  }
  // The ASCII neighbours of each range, and bytes of a UTF-8 sequence.
  for (char c : {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\xC3', '\xA9'})
    EXPECT_EQ(valeurChiffreHex(c), std::nullopt) << static_cast<int>(c);
}

}  // namespace
}  // namespace velorin
