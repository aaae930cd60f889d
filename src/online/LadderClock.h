#pragma once
// The calendar clock of the ladder periods: UTC seconds since 1970. Tests fix it; the setting
// "LadderClockUtc" ("YYYY-MM-DD HH:MM:SS") fixes it for a journey. Game time never reads it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace online::ladder_clock {

std::int64_t NowUtc();
// The offset of the phone's local time from UTC at that moment, in seconds.
std::int64_t LocalOffset(std::int64_t utc);
// A fixed clock; nullopt gives the system clock back.
void Set(std::optional<std::int64_t> utc);
// "YYYY-MM-DD HH:MM:SS" as UTC seconds; none when malformed.
std::optional<std::int64_t> Parse(std::string_view text);

// The calendar fields of a moment (seconds since 1970, in whatever zone the caller shifted it to).
struct Civil {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 4;  // Sunday 0 ... Saturday 6
  int daysInMonth = 31;
};
Civil ToCivil(std::int64_t seconds);
std::int64_t FromCivil(int year, int month, int day);  // that day's midnight

}  // namespace online::ladder_clock
