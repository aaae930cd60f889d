/*
 * Checks how energy points kept in the preferences come back while the app runs, is paused or is
 * started again. Two clocks are driven apart: Run steps game time, which the countdown loop
 * follows, while WallClock moves just when a test advances it and decides how much absence a
 * restart credits. Launch stands for an app start, and a pause stores the remaining seconds
 * together with the moment. The next Launch reads both back, so PausedRun has to come before the
 * clock is advanced and a new world is launched.
 */
#include "online/CooldownTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "platform/World.h"

namespace {

using eng::WallClock::kTicksPerSecond;
constexpr const char* kScene = "EnergyTimerFixture";
constexpr const char* kEnergy = "Multiplayer_FightEnergy";
constexpr int kCooldown = 120;
constexpr float kFrame = 0.1f;

int Energy() { return eng::Prefs::GetInt(kEnergy); }

class CooldownTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll();
    // A pinned clock makes the time away exact: stepping a world does not move it.
    eng::WallClock::Set(eng::WallClock::kUnixEpochTicks + std::int64_t{1'800'000'000} * kTicksPerSecond);
    // The scene that brings the timer, as the shipped scenes do.
    eng::World::RegisterScene(kScene, [](eng::World& w) {
      eng::GameObject* o = w.CreateObject("EnergyCooldownTimer");
      o->tag = "ENERGY";
      o->AddComponent<CooldownTimer>()->cooldownAmount = kCooldown;
    });
  }
  void TearDown() override {
    eng::WallClock::Set(std::nullopt);
    eng::World::UnregisterScene(kScene);
  }

  // One start of the app: a new world whose first scene creates the timer; its Start runs here.
  static CooldownTimer* Launch(eng::World& world) {
    EXPECT_TRUE(world.LoadSceneNow(kScene));
    // Half a frame lets Start run yet adds just 0.05 s, so a later Run of whole seconds ends
    // slightly past a tick instead of right on it.
    world.Step(kFrame / 2);
    auto* timer = world.FindObjectOfType<CooldownTimer>();
    EXPECT_NE(timer, nullptr);
    return timer;
  }

  static void Run(eng::World& world, double seconds) {
    // The 0.5 rounds to the nearest frame count. As 0.1f lies a little above 0.1, 1.0 / kFrame is
    // about 9.9999999, which a bare cast would cut to 9 frames instead of 10.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Step(kFrame);
  }

  // A run of the app that ends with a pause at `left` seconds to the next point.
  static void PausedRun(int energy, int left) {
    // This world dies at the end of the function, so what a later Launch knows about the run comes
    // from the preferences alone.
    eng::World world(1);
    CooldownTimer* timer = Launch(world);
    eng::Prefs::SetInt(kEnergy, energy);
    // Both values must be in place before the pause, since the pause is what stores the remaining
    // seconds.
    timer->cooldownTimer = left;
    world.SendApplicationPause(true);
  }
};

TEST_F(CooldownTimerTest, AReturnWithoutRestartGoesOnAndARestartCreditsTheTimeAway) {
  eng::World world(1);
  CooldownTimer* timer = Launch(world);
  eng::Prefs::SetInt(kEnergy, 3);
  timer->cooldownTimer = 100;
  world.SendApplicationPause(true);
  // The local-time marker makes the stored moment a negative number.
  EXPECT_EQ(eng::Prefs::GetString("RemainingCooldownCounterDate").front(), '-');
  eng::WallClock::AdvanceSeconds(40);
  world.SendApplicationPause(false);
  Run(world, 1.0);
  // Returning to a living app ignores the 40 s away: one tick takes 100 to 99.
  EXPECT_EQ(timer->cooldownTimer, 99);

  // Restarted 40 s after that pause instead.
  eng::World restarted(2);
  CooldownTimer* again = Launch(restarted);
  // The pause stored 100 s and the clock has moved 40 s since, so the new start has 100 - 40 = 60
  // s left.
  EXPECT_EQ(again->cooldownTimer, 60);
  // Launch consumes the stored pair, so the same absence cannot be credited again by another
  // start.
  EXPECT_FALSE(eng::Prefs::HasKey("RemainingCooldownCounter"));
  EXPECT_FALSE(eng::Prefs::HasKey("RemainingCooldownCounterDate"));
  EXPECT_EQ(Energy(), 3);
}

TEST_F(CooldownTimerTest, ARestartAfterTheRemainingTimeRanOutCreditsItsPoints) {
  struct Case {
    int away;         // seconds between the pause (100 s left) and the restart
    int firstSecond;  // points added by the end of the first second
  };
  // With 100 s left at the pause, 40 s away leaves 60 s and earns nothing, while 110 s and 150 s
  // both overrun the remaining time and earn points.
  for (const Case c : {Case{110, 1}, Case{150, 2}, Case{40, 0}}) {
    PausedRun(2, 100);
    eng::WallClock::AdvanceSeconds(c.away);
    eng::World world(3);
    CooldownTimer* timer = Launch(world);
    Run(world, 1.5);
    EXPECT_EQ(Energy(), 2 + c.firstSecond) << c.away;
    Run(world, 3.0);
    EXPECT_EQ(Energy(), 2 + c.firstSecond) << c.away << ": nothing more until the timer runs out";
    // Four ticks have passed in the 4.5 s run: the first credits the points and refills the timer
    // to 120, the other three bring it to 117.
    if (c.firstSecond > 0) EXPECT_EQ(timer->cooldownTimer, kCooldown - 3) << c.away;
  }
}

TEST_F(CooldownTimerTest, ALongAbsenceFillsThePoolOnePointASecondAndTheLoopEndsAtFull) {
  PausedRun(0, 30);
  // 1200 s away against 30 s left is far more than the pool can take, so the cap of 6 ends the
  // filling, not the absence.
  eng::WallClock::AdvanceSeconds(10 * kCooldown);
  eng::World world(4);
  CooldownTimer* timer = Launch(world);
  int last = 0;
  for (int second = 1; second <= 8; ++second) {
    Run(world, 1.0);
    // The bound is two rather than one because a single second may bring two points, as the 150 s
    // case in the test before shows.
    EXPECT_LE(Energy() - last, 2) << "second " << second;
    EXPECT_LE(Energy(), 6);
    last = Energy();
  }
  EXPECT_EQ(Energy(), 6);
  // At a full pool the loop ends itself and leaves a full cooldown, ready for the next
  // StartTicking.
  EXPECT_FALSE(timer->activated);
  EXPECT_EQ(timer->cooldownTimer, kCooldown);

  // A search spends a point; the versus screen starts the loop again and the point comes back
  // after cooldownAmount + 1 s.
  eng::Prefs::SetInt(kEnergy, 5);
  EXPECT_TRUE(timer->StartTicking());
  EXPECT_FALSE(timer->StartTicking()) << "one loop at a time";
  // At 120.5 s the point is still due; it arrives with the tick at 121 s, inside the next Run.
  Run(world, kCooldown + 0.5);
  EXPECT_EQ(Energy(), 5);
  Run(world, 1.0);
  EXPECT_EQ(Energy(), 6);
  // The loop needs one more tick to find the pool full and clear activated.
  Run(world, 1.0);
  EXPECT_FALSE(timer->activated);
}

TEST_F(CooldownTimerTest, AClockSetBackWaitsLongerAndABadMomentStartsFull) {
  PausedRun(1, 100);
  eng::WallClock::AdvanceSeconds(-50);
  {
    eng::World world(5);
    CooldownTimer* timer = Launch(world);
    // The clock went back 50 s, so the time away counts as -50 and 100 - (-50) = 150 s remain. The
    // result may exceed cooldownAmount; it is not cut to 120.
    EXPECT_EQ(timer->cooldownTimer, 150);
    Run(world, 2.0);
    EXPECT_EQ(Energy(), 1);
  }
  // A word, an empty text and a number too large for 64 bits are all unreadable moments. The
  // stored 5 s are then ignored in favour of the full 120, and the bad moment is removed so it is
  // not met again.
  for (const char* stored : {"yesterday", "", "99999999999999999999999"}) {
    eng::Prefs::SetInt("RemainingCooldownCounter", 5);
    eng::Prefs::SetString("RemainingCooldownCounterDate", stored);
    eng::World world(6);
    CooldownTimer* timer = Launch(world);
    EXPECT_EQ(timer->cooldownTimer, kCooldown) << stored;
    EXPECT_FALSE(eng::Prefs::HasKey("RemainingCooldownCounterDate")) << stored;
  }
}

TEST_F(CooldownTimerTest, TheLoopStandsStillAtTimeScaleZero) {
  eng::World world(7);
  CooldownTimer* timer = Launch(world);
  eng::Prefs::SetInt(kEnergy, 2);
  timer->cooldownTimer = 10;
  eng::Time::SetTimeScale(0);
  // Fifty frames pass here without a tick; after the scale returns to 1, two seconds bring 10 down
  // to 8.
  Run(world, 5.0);
  EXPECT_EQ(timer->cooldownTimer, 10);
  eng::Time::SetTimeScale(1);
  Run(world, 2.0);
  EXPECT_EQ(timer->cooldownTimer, 8);
}

TEST_F(CooldownTimerTest, ASecondCopyRemovesItselfAndTheFirstKeepsItsOneLoop) {
  eng::World world(8);
  CooldownTimer* timer = Launch(world);
  timer->cooldownTimer = 50;
  // The first timer survives the scene load, so the scene's own timer becomes a duplicate and has
  // to go.
  ASSERT_TRUE(world.LoadSceneNow(kScene));
  Run(world, 1.0);
  EXPECT_EQ(world.FindGameObjectsWithTag("ENERGY").size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<CooldownTimer>(), timer);
  // One tick gives 49; a second loop running beside the first would have given 48.
  EXPECT_EQ(timer->cooldownTimer, 49);
}

TEST(CooldownTimerMoment, TheStoredFormKeepsTheTicks) {
  const std::int64_t ticks = eng::WallClock::kUnixEpochTicks + std::int64_t{1'700'000'123} * kTicksPerSecond;
  const std::string stored = CooldownTimer::EncodeMoment(ticks);
  EXPECT_EQ(CooldownTimer::DecodeMoment(stored), ticks);
  EXPECT_EQ(CooldownTimer::DecodeMoment(std::to_string(ticks)), ticks) << "a plain count reads too";
  // The whole text has to be a number: a trailing space is refused, not skipped.
  EXPECT_EQ(CooldownTimer::DecodeMoment("12 "), std::nullopt);
}

}  // namespace
