#include "match/RoundTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fighters/AICombat.h"
#include "match/Sounds.h"
#include "match/WinningByPoints.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using mma::RoundTimer;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTwoFrames = 2.0 / 60.0 + 1e-6;

// The clock on its own: the round clock, its texts, the ring sounds with the commentator, and the
// computer opponent's combat component (switched off: only its end-of-round flag is read).
class ClockScene {
 public:
  explicit ClockScene(const std::string& mode = "QuickFight") : world(11) {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", mode);
    listener = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l.text); });

    eng::GameObject* ring = world.CreateObject("Sounds");
    ring->AddComponent<eng::AudioSource>()->playOnAwake = false;
    sounds = ring->AddComponent<mma::Sounds>();
    commentator = world.CreateObject("Commentator", ring)->AddComponent<eng::AudioSource>();
    commentator->playOnAwake = false;
    sounds->comSource = commentator;
    sounds->RoundEndsTapping = eng::AudioClips::Add("ClockTest/TenSeconds", 2.0f);

    eng::GameObject* opponent = world.CreateObject("Player2");
    ai = opponent->AddComponent<mma::AICombat>();
    ai->SetEnabled(false);

    controller = world.CreateObject("Controller");
    clockText = world.CreateObject("Clock")->AddComponent<eng::Text>();
    roundsText = world.CreateObject("Rounds")->AddComponent<eng::Text>();
    decision = controller->AddComponent<mma::WinningByPoints>();
    clock = controller->AddComponent<RoundTimer>();
    clock->RoundTimerText = clockText;
    clock->RoundsText = roundsText;
    clock->GameLogicGO = controller;
    clock->SoundsGO = ring;
    clock->aiscript = ai;
    // The first round's values come from the scene.
    clock->SpeedTime = 3.8f;
    clock->timer = 0;
    clock->TimeInt = 3;
  }
  ~ClockScene() { eng::Log::RemoveListener(listener); }
  ClockScene(const ClockScene&) = delete;
  ClockScene& operator=(const ClockScene&) = delete;

  // Steps until the clock switches itself off (or the time limit); the seconds of game time it ran.
  double RunRound(double limit = 200, float frame = kFrame) {
    const double start = world.clock.time;
    while (clock->enabled() && world.clock.time - start < limit) world.Step(frame);
    return world.clock.time - start;
  }
  void RunUntil(bool (*done)(const RoundTimer&), double limit = 200) {
    const double start = world.clock.time;
    while (!done(*clock) && world.clock.time - start < limit) world.Step(kFrame);
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  eng::World world;
  eng::GameObject* controller = nullptr;
  mma::Sounds* sounds = nullptr;
  eng::AudioSource* commentator = nullptr;
  mma::AICombat* ai = nullptr;
  mma::WinningByPoints* decision = nullptr;
  RoundTimer* clock = nullptr;
  eng::Text* clockText = nullptr;
  eng::Text* roundsText = nullptr;
  std::vector<std::string> lines;
  int listener = 0;
};

bool LastMinute(const RoundTimer& c) { return c.TimeInt == 0 && c.timer < 20; }
bool LastTenSeconds(const RoundTimer& c) { return c.lastSecondsRunning(); }

TEST(RoundTimer, TheClockTextShowsMinutesAndTwoDigitSeconds) {
  struct Case {
    int minutes;
    float timer;
    const char* text;
  } cases[] = {
      {3, 0.0f, "3:00"},  {3, -0.06f, "3:00"}, {2, 45.3f, "2:45"}, {2, 45.6f, "2:46"},  {1, 10.4f, "1:10"},
      {0, 9.5f, "0:10"},  {0, 9.48f, "0:09"},  {0, 9.49f, "0:09"}, {0, 0.5f, "0:01"},   {1, 59.4f, "1:59"},
      // Right after the minute wraps the counter stands at 60: the clock reads the minute above.
      {2, 59.7f, "3:00"}, {2, 60.0f, "3:00"},  {0, 59.5f, "1:00"}, {0, -3.0f, "0:00"},
  };
  for (const Case& c : cases) {
    char out[16];
    EXPECT_STREQ(c.text, mma::FormatRoundClock(c.minutes, c.timer, out, sizeof out)) << c.minutes << " " << c.timer;
  }
}

// Every text a whole round puts on the clock: minutes, a colon and two digits below 60, never
// going up, from "3:00" down to the last second.
TEST(RoundTimer, AWholeRoundShowsEveryTextAsMinutesAndSecondsCountingDown) {
  ClockScene s;
  s.world.Step(kFrame);
  std::vector<std::string> shown{s.clockText->text};
  while (s.clock->enabled() && s.world.clock.time < 200) {
    s.world.Step(kFrame);
    if (s.clock->enabled() && s.clockText->text != shown.back()) shown.push_back(s.clockText->text);
  }
  ASSERT_GT(shown.size(), 100u);
  EXPECT_EQ("3:00", shown.front());
  int last = 181;
  for (const std::string& text : shown) {
    int minutes = -1, seconds = -1;
    char tail = 0;
    ASSERT_EQ(2, std::sscanf(text.c_str(), "%d:%2d%c", &minutes, &seconds, &tail)) << text;
    ASSERT_EQ(text.size(), text.find(':') + 3) << text;
    EXPECT_LT(seconds, 60) << text;
    const int total = minutes * 60 + seconds;
    EXPECT_LT(total, last) << text;
    last = total;
  }
  EXPECT_LE(last, 1);
}

TEST(RoundTimer, TheLateClinchFactorMakesTheRestLastEightSecondsAndNeverStopsTheClock) {
  struct Case {
    float timer;
    float factor;
  } cases[] = {{5.0f, 0.56375f}, {9.49f, 1.125f}, {1.49f, 0.125f}, {0.49f, 0.05f}, {0.3f, 0.05f}};
  for (const Case& c : cases) EXPECT_NEAR(c.factor, mma::ClinchSlowDownFactor(c.timer), 1e-5f) << c.timer;
}

TEST(RoundTimer, ARoundAfterTheFirstLastsItsRealTimeOfflineAndOnline) {
  struct Case {
    const char* mode;
    float laterSpeed;
    double seconds;  // 169.02 displayed seconds at speed, then 9.51 s in real time
    int lastRound;
  } cases[] = {{"QuickFight", 3.8f, 169.02 / 3.8 + 9.51, 12}, {"Multiplayer", 3.2f, 169.02 / 3.2 + 9.51, 6}};
  for (const Case& c : cases) {
    ClockScene s(c.mode);
    s.world.Step(kFrame);
    EXPECT_EQ(1, s.clock->RoundsInt1);
    EXPECT_EQ("3:00", s.clockText->text);
    EXPECT_EQ(c.lastRound, s.clock->LastRound());
    const double first = s.RunRound();
    EXPECT_NEAR(169.02 / 3.8 + 9.51, first + kFrame, kTwoFrames) << c.mode;  // the scene's 3.8
    EXPECT_FLOAT_EQ(c.laterSpeed, s.clock->SpeedTime) << c.mode;
    EXPECT_EQ(2, s.clock->RoundsInt1);
    EXPECT_EQ("2", s.roundsText->text);
    EXPECT_EQ("3:00", s.clockText->text);
    EXPECT_EQ(3, s.clock->TimeInt);
    EXPECT_FLOAT_EQ(0, s.clock->timer);

    // The next bell switches the clock on again.
    s.clock->SetEnabled(true);
    const double second = s.RunRound();
    EXPECT_NEAR(c.seconds, second, kTwoFrames) << c.mode;
    EXPECT_EQ("3", s.roundsText->text);
    EXPECT_EQ(1, s.Count("Round 2 over"));
  }
}

TEST(RoundTimer, TheLastTenDisplayedSecondsRunInRealTimeWithTheCommentatorsCall) {
  ClockScene s;
  s.world.Step(kFrame);
  s.RunUntil(LastMinute);
  EXPECT_FALSE(s.ai->NotCloseToTheEndOfTheRound);
  s.RunUntil(LastTenSeconds);
  EXPECT_FLOAT_EQ(1, s.clock->SpeedTime);
  EXPECT_LT(s.clock->timer, 10.0f);
  ASSERT_TRUE(s.commentator->isPlaying());
  EXPECT_EQ("ClockTest/TenSeconds", s.commentator->playingClip()->name);

  // The text goes from 10 to 09 when fewer than 9.49 seconds are left, and the opponent is told.
  std::string before;
  while (s.clock->timer >= 9.49f) {
    before = s.clockText->text;
    s.world.Step(kFrame);
  }
  EXPECT_EQ("0:10", before);
  EXPECT_EQ("0:09", s.clockText->text);
  EXPECT_TRUE(s.ai->NotCloseToTheEndOfTheRound);
  const double rest = s.RunRound();
  EXPECT_NEAR(9.0, rest, 0.05);  // 9.49 - 0.49 displayed seconds at 1 per second
}

TEST(RoundTimer, AClinchLateInTheLastMinuteSlowsTheClockUntilTheRoundEnds) {
  struct Case {
    int minutes;
    float timer;
    double seconds;  // real time from the clinch to the round end
  } cases[] = {
      {0, 5.0f, 8.0},               // the remaining 4.51 displayed seconds last 8 s
      {0, 9.0f, 8.0},               // any start in the last 9.49 seconds
      {0, 0.49f, 1.0 / 60},         // right on the wrap: the floor keeps the clock going
      {1, 5.0f, 4.51 + 50 + 9.51},  // not in the last minute: no slow-down
  };
  for (const Case& c : cases) {
    ClockScene s;
    s.world.Step(kFrame);
    s.clock->TimeInt = c.minutes;
    s.clock->timer = c.timer;
    s.clock->SpeedTime = 1;
    s.clock->SlowDownClinch();
    EXPECT_NEAR(c.seconds, s.RunRound(120), kTwoFrames) << c.minutes << " " << c.timer;
    EXPECT_FALSE(s.clock->enabled());
    EXPECT_FLOAT_EQ(1, s.clock->slowDownFactor());  // the next round runs at full speed again
  }
}

TEST(RoundTimer, TheRoundEndingButtonRacesToTheLastTenSecondsThenEndsTheRound) {
  ClockScene s;
  s.world.Step(kFrame);
  s.clock->SpeedTime = 300;  // the options panel's button
  const double start = s.world.clock.time;
  s.RunUntil(LastTenSeconds);
  EXPECT_LT(s.world.clock.time - start, 1.0);
  EXPECT_FLOAT_EQ(1, s.clock->SpeedTime);
  s.clock->SpeedTime = 300;  // pressed again in the last ten seconds
  EXPECT_LT(s.RunRound(), 0.1);
  EXPECT_FLOAT_EQ(3.8f, s.clock->SpeedTime);

  // At a low frame rate one frame can jump over the whole ten-second window; the round ends all the
  // same instead of the minutes running on below zero.
  s.clock->SetEnabled(true);
  s.clock->SpeedTime = 300;
  EXPECT_LT(s.RunRound(5, 1.0f / 25.0f), 1.0);
  EXPECT_FALSE(s.clock->enabled());
  EXPECT_EQ(3, s.clock->TimeInt);
  EXPECT_EQ(3, s.clock->RoundsInt1);
}

TEST(RoundTimer, AfterTheLastRoundTheDecisionFollowsInsteadOfACornerBreak) {
  struct Case {
    const char* mode;
    int lastRound;
  } cases[] = {{"QuickFight", 12}, {"Multiplayer", 6}};
  for (const Case& c : cases) {
    ClockScene s(c.mode);
    s.world.Step(kFrame);
    s.clock->RoundsInt1 = c.lastRound - 1;
    s.clock->SpeedTime = 300;
    s.RunRound();
    EXPECT_EQ(0, s.Count("Decision:")) << c.mode;
    EXPECT_EQ(3, s.clock->TimeInt);
    s.clock->SetEnabled(true);
    s.clock->SpeedTime = 300;
    s.RunRound();
    EXPECT_EQ(1, s.Count("Decision: the last round is over")) << c.mode;
    EXPECT_EQ(c.lastRound + 1, s.clock->RoundsInt1);
    EXPECT_EQ(-1, s.clock->TimeInt);  // no reset: the decision freezes the clock where it stopped
    EXPECT_EQ(std::to_string(c.lastRound), s.roundsText->text);
  }
}

}  // namespace
