/*
 * Keeps three period ends as whole-day marks on the chosen clock and turns the gap to them into
 * countdown records. Start computes the ends; Update then passes each end through UpdateCountdown,
 * which renews it once reached, splits the time left and writes it to the screen for the ladder
 * named in the stored preference. Since each end falls on a midnight of the same clock, hours,
 * minutes and seconds agree between them at a given moment, and just the day count differs.
 */
#include "online/CountdownTimer.h"

#include <string>

#include "online/LadderClock.h"
#include "online/LeaderboardScript.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace clk = online::ladder_clock;

namespace {

constexpr std::int64_t kDay = 86400;

std::string Shown(std::int64_t t) {
  const clk::Civil c = clk::ToCivil(t);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

DateTimeForm* First(std::vector<DateTimeForm>& list) { return list.empty() ? nullptr : &list.front(); }

}  // namespace

// The local offset is looked up for the current moment at each call, not kept, so a clock change
// while the game runs is followed.
std::int64_t CountdownTimer::Now() const {
  const std::int64_t utc = clk::NowUtc();
  return useUtcTimeZone ? utc : utc + clk::LocalOffset(utc);
}

// Rounds down to midnight. The second modulo keeps the remainder positive before 1970 too: for -1
// it is 86399, giving -86400, where a plain remainder would give 0.
std::int64_t CountdownTimer::Today() const {
  const std::int64_t now = Now();
  return now - ((now % kDay) + kDay) % kDay;
}

void CountdownTimer::Start() {
  UpdateNextEndOfDay();
  UpdateNextEndOfWeek();
  UpdateNextEndOfMonth();
}

void CountdownTimer::UpdateNextEndOfDay() {
  nextEndOfDay = Today() + kDay;
  eng::Log::Info(Shown(nextEndOfDay) + " remaining till end of day");
}

void CountdownTimer::UpdateNextEndOfWeek() {
  nextWeekLeft = 7 - clk::ToCivil(Now()).weekday;  // 7 on a Sunday, 1 on a Saturday
  nextEndOfWeek = Today() + nextWeekLeft * kDay;
  eng::Log::Info(Shown(nextEndOfWeek) + " - " + std::to_string(nextWeekLeft) + " remaining till end of week");
}

// Counting today in lands on the first of the next month: on day 30 of 31 the result is 2 days
// from today's midnight, on day 31 it is 1.
void CountdownTimer::UpdateNextEndOfMonth() {
  const clk::Civil c = clk::ToCivil(Now());
  const int left = c.daysInMonth - c.day + 1;
  nextEndOfMonth = Today() + left * kDay;
  eng::Log::Info(Shown(nextEndOfMonth) + " - " + std::to_string(left) + " remaining till end of month");
}

// The order matters for the monthly record: each call writes its own day count there, so the month
// has to come last.
void CountdownTimer::Update() {
  UpdateCountdown(nextEndOfDay, includeEndOfDay);
  UpdateCountdown(nextEndOfWeek, includeEndOfWeek);
  UpdateCountdown(nextEndOfMonth, includeEndOfMonth);
}

// Takes the end by reference because its address tells which period to renew, and the renewal
// writes the same member that the span below reads.
void CountdownTimer::UpdateCountdown(std::int64_t& end, bool flag) {
  const std::int64_t now = Now();
  if (end - now <= 0) {
    if (&end == &nextEndOfDay) UpdateNextEndOfDay();
    else if (&end == &nextEndOfWeek) UpdateNextEndOfWeek();
    else if (&end == &nextEndOfMonth) UpdateNextEndOfMonth();
  }
  const std::int64_t span = end - now;
  if (span <= 0) return;  // an end that is not one of ours
  // For example, 93784 s splits into 1 day, 2 h, 3 min and 4 s.
  const int days = static_cast<int>(span / kDay), h = static_cast<int>(span % kDay / 3600),
            m = static_cast<int>(span % 3600 / 60), s = static_cast<int>(span % 60);
  const clk::Civil utc = clk::ToCivil(clk::NowUtc());
  const std::string shown = eng::Prefs::GetString(LeaderboardScript::kShownKey);
  // The list is a pointer to member, so one writer serves the three ladders. A null screen or an
  // empty list is skipped, and just the front record is filled.
  auto write = [&](LeaderboardScript* screen, std::vector<DateTimeForm> LeaderboardScript::*list, int day, int month) {
    if (!screen) return;
    if (DateTimeForm* r = First(screen->*list)) {
      r->year = utc.year;
      r->month = month;
      r->day = day;
      r->hour = h;
      r->minute = m;
      r->second = s;
    }
  };
  if (shown == "DAILY") {
    const int day = clk::ToCivil(nextEndOfDay).day;
    write(LS, &LeaderboardScript::NextDailyCountDown, day, utc.month);
    if (flag) write(Clash_LS, &LeaderboardScript::NextDailyCountDown, day, utc.month);
  } else if (shown == "WEEKLY") {
    const int month = clk::ToCivil(end).month;
    write(LS, &LeaderboardScript::NextWeeklyCountDown, nextWeekLeft, month);
    if (flag) write(Clash_LS, &LeaderboardScript::NextWeeklyCountDown, nextWeekLeft, month);
  } else if (shown == "MONTHLY") {
    write(LS, &LeaderboardScript::NextMonthlyCountDown, days, utc.month);
  }
}

MMA_REGISTER_COMPONENT(CountdownTimer) {
  b.Field("LS", &CountdownTimer::LS)
      .Field("Clash_LS", &CountdownTimer::Clash_LS)
      .Field("useUtcTimeZone", &CountdownTimer::useUtcTimeZone)
      .Field("includeEndOfDay", &CountdownTimer::includeEndOfDay)
      .Field("includeEndOfWeek", &CountdownTimer::includeEndOfWeek)
      .Field("includeEndOfMonth", &CountdownTimer::includeEndOfMonth);
  b.Method("UpdateNextEndOfDay", &CountdownTimer::UpdateNextEndOfDay);
  b.Method("UpdateNextEndOfWeek", &CountdownTimer::UpdateNextEndOfWeek);
  b.Method("UpdateNextEndOfMonth", &CountdownTimer::UpdateNextEndOfMonth);
}
