/*
 * Parses date texts against format strings and writes times back as text. The work is done in one
 * pass over the form: each run of equal letters picks a reader that consumes part of the text and
 * moves a shared position forward, and a failing reader ends the attempt. The range, calendar and
 * weekday checks come after the pass, when the fields are known. Trying the accepted forms in turn
 * is a thin loop over that single-form reader, and the writer is independent of it.
 */
#include "progression/DateText.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace date_text {
namespace {

// The index plus one is the month number, so the order matters.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Starts at Sunday = 0 to match c_encoding(), with which ReadWith compares the index.
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Compares without regard to case. The cast to unsigned char is needed because tolower is
// undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Reads `min` to `max` digits (as many as there are, up to `max`).
bool Digits(std::string_view s, std::size_t& at, int min, int max, int& out) {
  int n = 0, value = 0;
  while (n < max && at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
    value = value * 10 + (s[at] - '0');
    ++at;
    ++n;
  }
  // Set even on failure; callers drop the value when the result is false. With `max` at 4 or less
  // the number cannot overflow.
  out = value;
  return n >= min;
}

// Looks for a three-letter name at the position and gives its index from 0. The position moves
// only on a match. It must not lie beyond the end of the text, or the unsigned subtraction would
// wrap.
template <std::size_t N>
bool Name(std::string_view s, std::size_t& at, const std::array<const char*, N>& names, int& out) {
  for (std::size_t i = 0; i < N; ++i) {
    if (s.size() - at >= 3 && SameLetters(s.substr(at, 3), names[i])) {
      out = static_cast<int>(i);
      at += 3;
      return true;
    }
  }
  return false;
}

}  // namespace

const std::vector<std::string>& AcceptedForms() {
  static const std::vector<std::string> forms = {
      "M/d/yyyy h:mm:ss tt", "M/d/yyyy h:mm tt",  "MM/dd/yyyy hh:mm:ss", "M/d/yyyy h:mm:ss",
      "M/d/yyyy hh:mm tt",   "M/d/yyyy hh tt",    "M/d/yyyy h:mm",       "M/d/yyyy h:mm",
      "MM/dd/yyyy hh:mm",    "M/dd/yyyy hh:mm",   "ddd, dd MMM yyyy HH:mm:ss 'GMT'",
      "dd MMM yyyy HH:mm:ss 'GMT'", "ddd, dd MMM yyyy HH:mm:ss", "dd MMM yyyy HH:mm:ss"};
  return forms;
}

std::optional<Time> ReadWith(std::string_view s, std::string_view form) {
  // Time fields start at 0 because a form may leave them out ("M/d/yyyy hh tt" has no minutes).
  // For weekday and half, -1 means the form did not ask for them.
  int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, weekday = -1, half = -1;
  bool twelveHour = false;
  std::size_t at = 0, f = 0;
  while (f < form.size()) {
    const char c = form[f];
    // The run length is the minimum digit count for day, month and hour: "M" takes "3" or "12",
    // while "MM" refuses "3".
    std::size_t run = 1;
    while (f + run < form.size() && form[f + run] == c) ++run;
    // Quoted text must match letter for letter, case included; the quotes themselves consume
    // nothing from the text.
    if (c == '\'') {
      const std::size_t end = form.find('\'', f + 1);
      const std::string_view literal = form.substr(f + 1, end - f - 1);
      if (s.substr(at, literal.size()) != literal) return std::nullopt;
      at += literal.size();
      f = end + 1;
      continue;
    }
    bool ok = true;
    switch (c) {
      case 'y': ok = run == 4 && Digits(s, at, 4, 4, year); break;
      case 'M':
        if (run == 3) {
          ok = Name(s, at, kMonths, month);
          // From the index to the calendar number: "Jan" gives 0, then 1.
          ++month;
        } else {
          ok = Digits(s, at, static_cast<int>(run), 2, month);
        }
        break;
      case 'd':
        if (run == 3) ok = Name(s, at, kWeekdays, weekday);
        else ok = Digits(s, at, static_cast<int>(run), 2, day);
        break;
      case 'h': twelveHour = true; ok = Digits(s, at, static_cast<int>(run), 2, hour); break;
      case 'H': ok = Digits(s, at, static_cast<int>(run), 2, hour); break;
      case 'm': ok = Digits(s, at, 2, 2, minute); break;
      case 's': ok = Digits(s, at, 2, 2, second); break;
      case 't':
        if (s.size() - at >= 2 && SameLetters(s.substr(at, 2), "AM")) half = 0;
        else if (s.size() - at >= 2 && SameLetters(s.substr(at, 2), "PM")) half = 1;
        else ok = false;
        at += 2;
        break;
      // Separators such as "/", ":", "," and blanks must be in the text exactly as in the form,
      // with no extra blanks.
      default:
        for (std::size_t i = 0; i < run; ++i) ok = ok && at < s.size() && s[at++] == c;
        break;
    }
    if (!ok || at > s.size()) return std::nullopt;
    f += run;
  }
  // Left-over text refuses the form, so "1/5/2024 3:04:05" does not pass as "M/d/yyyy h:mm" with
  // its seconds lost.
  if (at != s.size()) return std::nullopt;
  if (twelveHour && hour > 12) return std::nullopt;
  // The remainder handles twelve o'clock: 12 AM gives 0, 12 PM gives 0 + 12 = 12, and 3 PM gives 3
  // + 12 = 15.
  if (half >= 0) hour = hour % 12 + 12 * half;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Refuses days that the calendar lacks, such as 2/30 or 2/29 outside a leap year.
  if (!date.ok()) return std::nullopt;
  const sys_days days{date};
  // A weekday that contradicts the date refuses the text: 01 Jan 1970 is read with "Thu" (4) but
  // not with "Fri".
  if (weekday >= 0 && std::chrono::weekday{days}.c_encoding() != static_cast<unsigned>(weekday)) return std::nullopt;
  return Time{days} + hours{hour} + minutes{minute} + seconds{second};
}

std::optional<Time> Read(std::string_view text) {
  for (const std::string& form : AcceptedForms())
    if (auto t = ReadWith(text, form)) return t;
  return std::nullopt;
}

std::string Write(Time t) {
  using namespace std::chrono;
  // Rounds down, not toward zero, so the time of day is never negative: one second before 1970
  // gives 12/31/1969 11:59:59 PM.
  const sys_days days = floor<std::chrono::days>(t);
  const year_month_day date{days};
  const hh_mm_ss<seconds> time{t - days};
  const int h24 = static_cast<int>(time.hours().count());
  // Hours 0 and 12 are both written as 12, and 13 as 1; AM or PM tells them apart.
  const int h12 = h24 % 12 == 0 ? 12 : h24 % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%u/%u/%d %d:%02d:%02d %s", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), h12,
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                h24 < 12 ? "AM" : "PM");
  return buf;
}

// Rounding down also gives dates before 1970 their own numbers: 12/31/1969 is -1, whatever the
// hour.
long long Day(Time t) { return std::chrono::floor<std::chrono::days>(t).time_since_epoch().count(); }

}  // namespace date_text
