// The daily calendar over a sequence of dates from a loopback time source.
#include "progression/RewardSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/Button.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "progression/GlobalGoldScript.h"
#include "progression/StoreFixture.h"
#include "progression/Unboxing.h"
#include "support/LoopbackServer.h"
#include "support/WarningLog.h"

namespace {

using namespace std::chrono;
using testsupport::LoopbackServer;

constexpr sys_days kFirst = sys_days{year{2026} / December / 7};  // a Monday

// The Date header of a reply on `day` days after the first, at 10:00.
std::string HttpDate(int day) {
  static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const sys_days d = kFirst + days{day};
  const year_month_day ymd{d};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02u %s %d 10:00:00 GMT", weekdays[weekday{d}.c_encoding()],
                static_cast<unsigned>(ymd.day()), months[static_cast<unsigned>(ymd.month()) - 1],
                static_cast<int>(ymd.year()));
  return buf;
}

class Calendar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    store_test::ClearStores();
    eng::Prefs::SetInt("Gold", 0);
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");  // as after the first launch
    eng::Settings::Set("OnlineDateTimeUrl", server.url() + "/date");
  }
  void TearDown() override {
    eng::Http::Shutdown();
    eng::Settings::ClearOverrides();
  }

  void AnswerWith(std::vector<std::pair<std::string, std::string>> headers) {
    testsupport::ScriptedReply r;
    r.headers = std::move(headers);
    server.Reply("/date", r);
  }
  void AnswerDay(int day) { AnswerWith({{"Date", HttpDate(day)}}); }

  // Opens the calendar and runs until its requests are answered and a few frames more.
  RewardSystem* Open() {
    world.reset();
    world = std::make_unique<eng::World>(3);
    EXPECT_TRUE(world->LoadSceneNow("DailyRewards"));
    int idle = 0;
    for (int frame = 0; frame < 60 * 20 && idle < 10; ++frame) {
      world->Step(1.0f / 60);
      idle = frame > 2 && eng::Http::PendingCount() == 0 ? idle + 1 : 0;
      std::this_thread::sleep_for(microseconds(300));
    }
    EXPECT_EQ(world->ActiveSceneName(), "DailyRewards");
    return store_test::FindAny(*world, "Calendar")->GetComponent<RewardSystem>();
  }
  std::string Path(int day) const { return "DailyRewards/Canvas/Days/Day" + std::to_string(day + 1) + "/ClaimBtn"; }
  // The one claimable day, -1 when none, -2 when several.
  int Claimable() const {
    int found = -1;
    for (int day = 0; day < 7; ++day) {
      if (!store_test::FindAny(*world, Path(day))->GetComponent<eng::Button>()->interactable) continue;
      found = found == -1 ? day : -2;
    }
    return found;
  }
  std::string ClaimText(int day) const {
    return store_test::FindAny(*world, Path(day))->GetComponentInChildren<eng::Text>(true)->text;
  }
  // The row as if `count` days were claimed, the last on the first day.
  static void ClaimedOnFirstDay(int count) {
    eng::SaveFiles::Save("DailyRewardFile2.txt?tag=ClaimedRewardsCount", count);
    eng::SaveFiles::Save("DailyRewardFile2.txt?tag=Last_ClaimedRewardDateTimeString", "12/7/2026 10:00:00 AM");
  }
  bool BannerShown() const { return store_test::FindAny(*world, "DailyRewards/Canvas/Banner")->activeSelf(); }
  bool Claim(int day) { return eng::Widgets::Press(*world, Path(day)); }

  LoopbackServer server;
  std::unique_ptr<eng::World> world;
};

TEST_F(Calendar, ADayAtATimeAndAMissedDayStartsTheRowAgain) {
  const struct {
    const char* what;
    int day;           // the time source's date, days after the first
    int claim;         // the day pressed after opening, -1 for none
    int claimable;     // before the press
    int count;         // after the press
    bool fileAfter;
  } steps[] = {
      {"first visit creates the file, day 0 is due", 0, 0, 0, 1, true},
      {"the same day again: nothing due", 0, -1, -1, 1, true},
      {"the next day: day 1 is due", 1, 1, 1, 2, true},
      {"a skipped day resets the row", 3, -1, -1, 0, false},
      {"the next visit starts the row at day 0", 3, 0, 0, 1, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    AnswerDay(s.day);
    RewardSystem* calendar = Open();
    EXPECT_TRUE(calendar->IsRewardSystemActive);
    EXPECT_EQ(Claimable(), s.claimable);
    EXPECT_EQ(BannerShown(), s.claimable >= 0);
    if (s.claim >= 0) {
      EXPECT_TRUE(Claim(s.claim));
      EXPECT_EQ(ClaimText(s.claim), "Claimed");
      EXPECT_EQ(Claimable(), -1);
      EXPECT_FALSE(Claim(s.claim));  // once a day
    }
    EXPECT_EQ(calendar->ClaimedRewardsCount, s.count);
    EXPECT_EQ(eng::SaveFiles::Exists(RewardSystem::kFile), s.fileAfter);
    if (!s.fileAfter) {
      for (int day = 0; day < 7; ++day) EXPECT_EQ(ClaimText(day), "") << day;
    }
  }
  // Day 0's wiring paid 100 gold on each of the two day-0 claims, day 1's 25 ability points.
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 200);
  EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), 25);
  EXPECT_EQ(server.RequestsTo("/date").size(), 7u);  // twice for each visit that made the file
}

TEST_F(Calendar, TheFileIsWrittenInAFormItReadsBack) {
  AnswerDay(0);
  Open();
  EXPECT_EQ(eng::SaveFiles::LoadString("DailyRewardFile2.txt?tag=RewardSystem"), "Created");
  EXPECT_EQ(eng::SaveFiles::LoadString("DailyRewardFile2.txt?tag=Last_ClaimedRewardDateTimeString"),
            "12/6/2026 10:00:00 AM");
  // A file from a device that wrote the two-digit form still reads.
  eng::SaveFiles::Save("DailyRewardFile2.txt?tag=Last_ClaimedRewardDateTimeString", "12/09/2026 05:30:00");
  eng::SaveFiles::Save("DailyRewardFile2.txt?tag=ClaimedRewardsCount", 2);
  AnswerDay(3);
  EXPECT_EQ(Open()->ClaimedRewardsCount, 2);
  EXPECT_EQ(Claimable(), 2);
}

TEST_F(Calendar, AfterTheLastDayNothingIsDueThenTheRowResets) {
  AnswerDay(0);
  Open();
  ClaimedOnFirstDay(7);
  AnswerDay(1);
  EXPECT_EQ(Open()->ClaimedRewardsCount, 7);
  EXPECT_EQ(Claimable(), -1);
  for (int day = 0; day < 7; ++day) EXPECT_EQ(ClaimText(day), "Claimed") << day;
  AnswerDay(2);
  EXPECT_EQ(Open()->ClaimedRewardsCount, 0);
  EXPECT_FALSE(eng::SaveFiles::Exists(RewardSystem::kFile));
}

TEST_F(Calendar, TheFifthDayOpensTheRewardBox) {
  AnswerDay(0);
  Open();
  ClaimedOnFirstDay(4);
  AnswerDay(1);
  Open();
  ASSERT_EQ(Claimable(), 4);
  ASSERT_TRUE(Claim(4));
  eng::GameObject* box = store_test::FindAny(*world, "DailyRewards/Canvas/RewardBox");
  EXPECT_FALSE(box->activeSelf());
  for (int frame = 0; frame < 50; ++frame) world->Step(1.0f / 60);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_FALSE(BannerShown());
  // The box draws its amounts; its COLLECT pays them once and closes it.
  auto* unboxing = box->GetComponent<Unboxing>();
  ASSERT_NE(unboxing, nullptr);
  for (int frame = 0; frame < 300; ++frame) world->Step(1.0f / 60);
  const int gold = eng::Prefs::GetInt(GlobalGoldScript::kKey);
  const int paid = unboxing->Gold_Int;
  EXPECT_GT(paid + unboxing->Boost_Int + unboxing->AbillityesInt, 0);
  ASSERT_TRUE(eng::Widgets::Press(*world, "DailyRewards/Canvas/RewardBox/CollectBtn"));
  EXPECT_EQ(eng::Prefs::GetInt(GlobalGoldScript::kKey), gold + paid);
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(Calendar, WithoutAReadableDateTheCalendarStaysInactive) {
  const struct {
    const char* what;
    bool closed;
    std::vector<std::pair<std::string, std::string>> headers;
  } cases[] = {
      {"no server", true, {}},
      {"no date header", false, {{"X-Other", "1"}}},
      {"an unreadable date", false, {{"Date", "yesterday at noon"}}},
      {"a weekday that does not match", false, {{"Date", "Fri, 07 Dec 2026 10:00:00 GMT"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store_test::ClearStores();
    eng::Settings::Set("OnlineDateTimeUrl", c.closed ? "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort())
                                                     : server.url() + "/date");
    AnswerWith(c.headers);
    testsupport::WarningLog log;
    RewardSystem* calendar = Open();
    EXPECT_FALSE(calendar->IsRewardSystemActive);
    EXPECT_EQ(Claimable(), -1);
    EXPECT_FALSE(eng::SaveFiles::Exists(RewardSystem::kFile));
    EXPECT_NE(log.All().find("Reward System Deactivated!"), std::string::npos) << log.All();
  }
}

// A stored file keeps its row while the time source is away.
TEST_F(Calendar, AnUnansweredVisitChangesNothingStored) {
  AnswerDay(0);
  Open();
  ASSERT_TRUE(Claim(0));
  const std::string last = eng::SaveFiles::LoadString("DailyRewardFile2.txt?tag=Last_ClaimedRewardDateTimeString");
  eng::Settings::Set("OnlineDateTimeUrl", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()));
  EXPECT_FALSE(Open()->IsRewardSystemActive);
  EXPECT_EQ(eng::SaveFiles::LoadInt("DailyRewardFile2.txt?tag=ClaimedRewardsCount"), 1);
  EXPECT_EQ(eng::SaveFiles::LoadString("DailyRewardFile2.txt?tag=Last_ClaimedRewardDateTimeString"), last);
}

#ifndef NDEBUG
// The developer's day step: the next day becomes due without a new answer from the time source.
TEST_F(Calendar, TheDeveloperDayStepMakesTheNextDayDue) {
  AnswerDay(0);
  RewardSystem* calendar = Open();
  ASSERT_TRUE(Claim(0));
  calendar->AddOneDay();
  EXPECT_EQ(Claimable(), 1);
  EXPECT_TRUE(BannerShown());
}
#endif

}  // namespace
