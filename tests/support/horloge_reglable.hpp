#pragma once

#include <atomic>
#include <cstdint>

#include "core/common/horloge.hpp"

namespace velorin::tests {

// A clock the test moves by hand: same millisecond, clock going back, long delays without sleeping.
class HorlogeReglable final : public Horloge {
 public:
  explicit HorlogeReglable(std::int64_t ms = 1796890912123) : ms_(ms) {}
  std::int64_t maintenantMs() const override { return ms_.load(); }
  void regler(std::int64_t ms) { ms_ = ms; }
  void avancer(std::int64_t ms) { ms_ += ms; }

 private:
  std::atomic<std::int64_t> ms_;
};

}  // namespace velorin::tests
