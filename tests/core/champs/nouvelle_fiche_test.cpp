/*
 * Checks that automatic codes and today's date use local time. One UTC instant is evaluated under
 * two time zones, then the previous TZ setting is restored.
 */
#include "core/champs/nouvelle_fiche.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tests/support/environnement_test.hpp"

namespace velorin {
namespace {

// The code's year and the date of the day follow the machine's calendar, not UTC.
TEST(NouvelleFiche, InstantLuDansLeFuseauLocal) {
  const char* avant = std::getenv("TZ");
  const std::string ancien = avant ? avant : "";
  const auto fuseau = [](const char* tz) {
    tests::definirVariable("TZ", tz);
    tests::relireFuseau();
  };
  const std::int64_t nouvelAnUtc = 1798761600042;  // 2027-01-01T00:00:00.042Z
  fuseau("UTC0");
  const InstantLocal utc = instantLocal(nouvelAnUtc);
  EXPECT_EQ(codeAutomatique("CHA", utc), "CHA-2027-0042");
  EXPECT_EQ(dateDuJour(utc), "01/01/2027");
  // EST5 is five hours behind UTC, so this instant is still 31 December 2026 there, and the code's
  // year becomes 2026.
  fuseau("EST5");
  const InstantLocal ouest = instantLocal(nouvelAnUtc);
  EXPECT_EQ(codeAutomatique("CAI", ouest), "CAI-2026-0042");
  EXPECT_EQ(dateDuJour(ouest), "31/12/2026");
  // Puts TZ back, or removes it if it was unset, so later tests see the original zone.
  if (avant) {
    fuseau(ancien.c_str());
  } else {
    tests::effacerVariable("TZ");
    tests::relireFuseau();
  }
}

}  // namespace
}  // namespace velorin
