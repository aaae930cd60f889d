#pragma once
// The calendar clock: UTC as 100-nanosecond ticks since 0001-01-01 00:00. Game time never reads it
// (the frame loop has its own clocks); components that measure time away from the app do. Tests set
// it, so an absence of any length, or a clock put back, is a plain number.
#include <cstdint>
#include <optional>

namespace eng::WallClock {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 00:00 in ticks.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::int64_t NowTicks();
// A fixed clock for tests; nullopt gives the system clock back.
void Set(std::optional<std::int64_t> ticks);
// Moves a fixed clock on (or back, with a negative count); ignored while the system clock runs.
void AdvanceSeconds(std::int64_t seconds);

}  // namespace eng::WallClock
