#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// Milliseconds since 1970-01-01 UTC. Injected so tests can set the time (clock going back,
// same millisecond, inactivity delays) without sleeping.
class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual std::int64_t maintenantMs() const = 0;
};

class HorlogeSysteme final : public Horloge {
 public:
  std::int64_t maintenantMs() const override;
};

// ISO 8601 UTC with milliseconds and "Z": "2026-12-13T08:21:52.123Z" (24 characters).
std::string instantIso(std::int64_t ms);

}  // namespace velorin
