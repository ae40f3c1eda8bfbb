/*
 * Reads the system clock in milliseconds since the Unix epoch and formats such an instant as ISO
 * 8601 UTC text.
 */
#include "core/common/horloge.hpp"

#include <chrono>
#include <cstdio>

namespace velorin {

std::int64_t HorlogeSysteme::maintenantMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string instantIso(std::int64_t ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> instant{milliseconds{ms}};
  // floor, not a cast: before 1970 it still finds the day containing the instant, so the time of
  // day stays positive; -1 ms gives 1969-12-31T23:59:59.999Z.
  const auto jour = floor<days>(instant);
  const year_month_day date{jour};
  const hh_mm_ss heure{instant - jour};
  char texte[32];
  std::snprintf(texte, sizeof texte, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(heure.hours().count()), static_cast<int>(heure.minutes().count()),
                static_cast<int>(heure.seconds().count()), static_cast<int>(heure.subseconds().count()));
  return texte;
}

}  // namespace velorin
