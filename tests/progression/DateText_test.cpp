/*
 * Checks reading and writing of date texts: accepted forms must give the exact time, near misses
 * must give no value, and written text must read back unchanged. Slash dates are month first, with
 * an optional AM or PM; the other form has a day, an English month name and optional weekday and
 * GMT.
 */
#include "progression/DateText.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(DateText, EveryAcceptedFormReadsExactly) {
  const sys_days dec9{year{2026} / December / 9};
  const struct {
    const char* text;
    date_text::Time expected;
  } cases[] = {
      {"12/9/2026 5:07:03 PM", dec9 + 17h + 7min + 3s},
      {"12/9/2026 12:07 AM", dec9 + 7min},
      {"12/09/2026 05:07:03", dec9 + 5h + 7min + 3s},
      {"12/9/2026 5:07:03", dec9 + 5h + 7min + 3s},
      {"12/9/2026 05:07 PM", dec9 + 17h + 7min},
      {"12/9/2026 05 PM", dec9 + 17h},
      {"12/9/2026 5:07", dec9 + 5h + 7min},
      {"12/09/2026 05:07", dec9 + 5h + 7min},
      {"1/09/2026 05:07", sys_days{year{2026} / January / 9} + 5h + 7min},
      {"Wed, 09 Dec 2026 17:07:03 GMT", dec9 + 17h + 7min + 3s},
      {"09 Dec 2026 17:07:03 GMT", dec9 + 17h + 7min + 3s},
      {"Wed, 09 Dec 2026 17:07:03", dec9 + 17h + 7min + 3s},
      {"09 Dec 2026 17:07:03", dec9 + 17h + 7min + 3s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = date_text::Read(c.text);
    // Stops at a refused text, since the next line reads the value.
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, c.expected);
  }
}

TEST(DateText, NearMissesAreRefused) {
  // Each text breaks one rule, such as month 13, February 30, 13 o'clock with PM, minute 61 or a
  // two-digit year. 9 December 2026 is a Wednesday, so "Thu" is refused as well.
  for (const char* text : {"", "9.12.2026 17:07:03", "2026-12-09 17:07:03", "12/9/2026 5:07:03 PM extra",
                           "13/9/2026 5:07", "2/30/2026 5:07", "12/9/2026 13:07 PM", "12/9/2026 5:61",
                           "Thu, 09 Dec 2026 17:07:03 GMT", "09 Dez 2026 17:07:03", "12/9/26 5:07"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(date_text::Read(text).has_value());
  }
}

TEST(DateText, WrittenTextsReadBack) {
  const sys_days d{year{2027} / February / 28};
  // Midnight and noon both print as hour 12, so only AM or PM tells them apart.
  const date_text::Time times[] = {date_text::Time{d}, d + 12h, d + 23h + 59min + 59s, d + 9h + 5min};
  for (const date_text::Time t : times) {
    const std::string text = date_text::Write(t);
    SCOPED_TRACE(text);
    EXPECT_EQ(date_text::Read(text), t);
  }
  // Month, day and hour are written without a leading zero, minutes and seconds with two digits.
  EXPECT_EQ(date_text::Write(d + 13h + 4min + 5s), "2/28/2027 1:04:05 PM");
  EXPECT_EQ(date_text::Write(date_text::Time{d}), "2/28/2027 12:00:00 AM");
}

}  // namespace
