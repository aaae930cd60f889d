/*
 * Gives UTC ticks from the system clock, or from the fixed value while Set holds one.
 */
#include "platform/WallClock.h"

#include <chrono>

namespace eng::WallClock {
namespace {
std::optional<std::int64_t>& Fixed() {
  static std::optional<std::int64_t> fixed;
  return fixed;
}
}  // namespace

std::int64_t NowTicks() {
  if (Fixed()) return *Fixed();
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // 1 s after the epoch is 1,000,000,000 ns / 100 = 10,000,000 ticks.
  return kUnixEpochTicks + sinceEpoch / 100;
}

void Set(std::optional<std::int64_t> ticks) { Fixed() = ticks; }

void AdvanceSeconds(std::int64_t seconds) {
  if (Fixed()) *Fixed() += seconds * kTicksPerSecond;
}

}  // namespace eng::WallClock
