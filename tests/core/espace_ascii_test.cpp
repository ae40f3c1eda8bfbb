#include "core/common/espace_ascii.hpp"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(EspaceAscii, SixCaracteresEtRienAutour) {
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) EXPECT_TRUE(estEspaceAscii(c)) << static_cast<int>(c);
  // The controls beside the range, and a no-break space, which protocol text never treats as blank.
  for (char c : {'\b', '\x0E', '\x1F', '!', '\0', '\x7F', '\xC2', '\xA0'})
    EXPECT_FALSE(estEspaceAscii(c)) << static_cast<int>(c);
}

}  // namespace
}  // namespace velorin
