#include "online/CountdownTimer.h"

#include <gtest/gtest.h>

#include "online/LadderClock.h"
#include "online/LeaderboardScript.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"

namespace {

namespace clk = online::ladder_clock;
constexpr float kFrame = 1.0f / 60.0f;

// Both ladder screens with their countdown texts, and the countdown between them. The screens'
// own fills are not started: only their countdown side is under test.
class CountdownTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Prefs::DeleteAll(); }
  void TearDown() override { clk::Set(std::nullopt); }

  LeaderboardScript* Screen(const char* name) {
    auto* o = world.CreateObject(name);
    o->SetActive(false);  // no fill
    auto* ls = o->AddComponent<LeaderboardScript>();
    ls->leaderboardTimer = world.CreateObject(std::string(name) + "Timer")->AddComponent<eng::Text>();
    ls->leaderboardTimer->text = "scene";
    ls->NextDailyCountDown.resize(1);
    ls->NextWeeklyCountDown.resize(1);
    ls->NextMonthlyCountDown.resize(1);
    return ls;
  }
  void StartAt(const char* utc) {
    clk::Set(clk::Parse(utc));
    ASSERT_TRUE(clk::Parse(utc).has_value()) << utc;
    online = Screen("Online");
    legends = Screen("Legends");
    auto* o = world.CreateObject("Countdown");
    timer = o->AddComponent<CountdownTimer>();
    timer->LS = online;
    timer->Clash_LS = legends;
    world.Step(kFrame);
  }
  // One frame of the countdown, then one physics step of a screen prints its text.
  std::string Shown(const char* ladder, LeaderboardScript* screen) {
    eng::Prefs::SetString(LeaderboardScript::kShownKey, ladder);
    timer->Update();
    screen->FixedUpdate();
    return screen->leaderboardTimer->text;
  }

  eng::World world{1};
  LeaderboardScript* online = nullptr;
  LeaderboardScript* legends = nullptr;
  CountdownTimer* timer = nullptr;
};

TEST_F(CountdownTest, TextsOnATableOfUtcMoments) {
  struct Case {
    const char* at;
    const char* daily;
    const char* weekly;
    const char* monthly;
  } cases[] = {
      {"2026-12-27 21:15:30", "02:44:30", "07:02:44:30", "04:02:44:30"},  // a Sunday
      {"2026-12-26 21:15:30", "02:44:30", "01:02:44:30", "05:02:44:30"},  // a Saturday
      {"2026-12-23 21:15:30", "02:44:30", "04:02:44:30", "08:02:44:30"},  // a Wednesday
      {"2026-11-30 21:15:30", "02:44:30", "06:02:44:30", "00:02:44:30"},  // the last day of a 30-day month
      {"2028-02-29 00:00:00", "00:00:00", "05:00:00:00", "01:00:00:00"},  // a leap day at midnight
  };
  for (const Case& c : cases) {
    StartAt(c.at);
    EXPECT_EQ(Shown("DAILY", online), c.daily) << c.at;
    EXPECT_EQ(Shown("WEEKLY", online), c.weekly) << c.at;
    EXPECT_EQ(Shown("MONTHLY", online), c.monthly) << c.at;
    EXPECT_EQ(Shown("DAILY", legends), c.daily) << c.at;
    EXPECT_EQ(Shown("WEEKLY", legends), c.weekly) << c.at;
  }
}

TEST_F(CountdownTest, AcrossMidnightTheHoursWrapAndTheWeekCountStays) {
  StartAt("2026-12-23 23:59:58");  // Wednesday
  EXPECT_EQ(Shown("WEEKLY", online), "04:00:00:02");
  clk::Set(*clk::Parse("2026-12-24 00:00:00"));
  EXPECT_EQ(Shown("DAILY", online), "00:00:00");
  clk::Set(*clk::Parse("2026-12-24 00:00:01"));
  EXPECT_EQ(Shown("DAILY", online), "23:59:59");
  EXPECT_EQ(Shown("WEEKLY", online), "04:23:59:59") << "the day count is the one of the start";

  // Past the end of the week the ends are computed anew.
  clk::Set(*clk::Parse("2026-12-27 00:00:01"));
  EXPECT_EQ(Shown("WEEKLY", online), "07:23:59:59");
  EXPECT_EQ(Shown("MONTHLY", online), "04:23:59:59");
  // Past the turn of the month the monthly count starts from the new month.
  clk::Set(*clk::Parse("2027-01-01 00:00:01"));
  EXPECT_EQ(Shown("MONTHLY", online), "30:23:59:59");
}

TEST_F(CountdownTest, AllTimeFreezesTheTextsAndTheLegendsNeverGetAMonth) {
  StartAt("2026-12-23 21:15:30");
  EXPECT_EQ(Shown("ALLTIME", online), "scene");
  EXPECT_EQ(Shown("MONTHLY", legends), "00:00:00:00") << "the record as the scene set it";
  for (bool CountdownTimer::*flag : {&CountdownTimer::includeEndOfDay, &CountdownTimer::includeEndOfWeek,
                     &CountdownTimer::includeEndOfMonth})
    timer->*flag = false;
  legends->NextDailyCountDown.front() = {};
  EXPECT_EQ(Shown("DAILY", online), "02:44:30");
  EXPECT_EQ(Shown("DAILY", legends), "00:00:00") << "only the online screen is written";
}

}  // namespace
