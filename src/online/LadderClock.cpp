/*
 * Supplies the current moment for the ladder periods and converts between UTC seconds, calendar
 * fields and text. NowUtc picks one of three sources, Parse reads the setting that feeds one of
 * them, and ToCivil and FromCivil do the date arithmetic that Parse also uses for its validity
 * test. The fixed clock g_fixed is shared state of the whole process.
 */
#include "online/LadderClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/Settings.h"

namespace online::ladder_clock {

namespace {

std::optional<std::int64_t> g_fixed;

}  // namespace

// A clock fixed by Set wins over the setting, and the setting over the system clock. The setting
// is parsed once; with 12:00:00 set, a call 5 seconds after the first gives 12:00:05.
std::int64_t NowUtc() {
  if (g_fixed) return *g_fixed;
  static const std::optional<std::int64_t> fromSetting = Parse(eng::Settings::Get("LadderClockUtc", ""));
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  if (!fromSetting) return now;
  // A journey's clock starts at the set moment and runs on from there.
  static const std::int64_t started = now;
  return *fromSetting + (now - started);
}

// The offset belongs to the given moment, so daylight saving at that time is included.
std::int64_t LocalOffset(std::int64_t utc) {
  const std::time_t t = static_cast<std::time_t>(utc);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

void Set(std::optional<std::int64_t> utc) { g_fixed = utc; }

std::optional<std::int64_t> Parse(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const std::string t(text);
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  const std::int64_t midnight = FromCivil(y, mo, d);
  // A day past the end of its month rolls over in FromCivil: 2024-02-30 becomes March 1, and 1
  // differs from 30, so the text is refused.
  if (ToCivil(midnight).day != d) return std::nullopt;
  return midnight + h * 3600 + mi * 60 + s;
}

Civil ToCivil(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds tp{std::chrono::seconds(seconds)};
  // Rounds down, not towards zero, so moments before 1970 work: -1 gives 1969-12-31 23:59:59.
  const sys_days day = floor<days>(tp);
  const year_month_day ymd(day);
  const hh_mm_ss hms(tp - day);
  Civil c;
  c.year = static_cast<int>(ymd.year());
  c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  c.hour = static_cast<int>(hms.hours().count());
  c.minute = static_cast<int>(hms.minutes().count());
  c.second = static_cast<int>(hms.seconds().count());
  c.weekday = static_cast<int>(weekday(day).c_encoding());
  c.daysInMonth = static_cast<int>(static_cast<unsigned>((ymd.year() / ymd.month() / last).day()));
  return c;
}

std::int64_t FromCivil(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days d{std::chrono::year(year) / month / day};
  return duration_cast<std::chrono::seconds>(d.time_since_epoch()).count();
}

}  // namespace online::ladder_clock
