/*
 * Checks that instantIso turns milliseconds since the epoch into UTC text with milliseconds,
 * including zero and a leap day, and checks the shape of uuidV4 identifiers.
 */
#include "core/common/horloge.hpp"

#include <gtest/gtest.h>

#include "core/common/aleatoire.hpp"

namespace velorin {
namespace {

TEST(Instants, FormeIsoUtcAvecMillisecondes) {
  struct Cas {
    std::int64_t ms;
    const char* attendu;
  };
  for (const Cas& cas : {Cas{0, "1970-01-01T00:00:00.000Z"}, Cas{1796890912123, "2026-12-10T08:21:52.123Z"},
                         Cas{951782400000, "2000-02-29T00:00:00.000Z"}}) {
    EXPECT_EQ(instantIso(cas.ms), cas.attendu);
  }
}

TEST(Identifiants, UuidVersion4) {
  const std::string id = uuidV4();
  ASSERT_EQ(id.size(), 36u);
  // Position 14 holds the version digit, and position 19 the variant digit, which must be 8, 9, a
  // or b.
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
  EXPECT_NE(id, uuidV4());
}

}  // namespace
}  // namespace velorin
