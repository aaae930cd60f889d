/*
 * Checks the engine's coroutines: when they start, what wakes them, and what ends them early. A
 * component starts a routine, which runs up to its first co_await; the World then resumes it
 * during Step once its wait is over. The Sequencer notes a name and the game time at its steps,
 * and the tests read that list after stepping a chosen number of frames. Stopping, deactivation
 * and the reuse of ended routines are tested through what does or does not get noted.
 */
#include "platform/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace {

// Runs timed sequences and records when each step happened.
class Sequencer : public eng::Component {
  MMA_COMPONENT(Sequencer)
  std::vector<std::pair<std::string, float>> steps;
  bool flag = false;

  eng::Routine Timed(float seconds) {
    Mark("begin");
    co_await eng::Wait::Seconds(seconds);
    Mark("after");
  }
  eng::Routine Real(float seconds) {
    co_await eng::Wait::RealSeconds(seconds);
    Mark("real");
  }
  // Waits for n frames in a row and then notes one step, so "frames" appears during the n-th Step
  // after the start.
  eng::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await eng::Wait::NextFrame();
    Mark("frames");
  }
  eng::Routine WaitFlag() {
    // The condition captures this and reads the flag each time it is tested, so the component has
    // to live as long as the routine waits.
    co_await eng::Wait::Until([this] { return flag; });
    Mark("flag");
  }
  eng::Routine Inner() {
    Mark("inner begin");
    co_await eng::Wait::Seconds(0.5f);
    Mark("inner end");
  }
  // Awaiting another routine suspends this one until the inner one has finished, including the
  // inner one's own waits.
  eng::Routine Outer() {
    co_await Inner();
    Mark("outer end");
  }
  // Has no end of its own, so it stops only when the engine stops it or the world goes away.
  eng::Routine Forever() {
    while (true) {
      co_await eng::Wait::FixedStep();
      ++fixedSteps;
    }
  }
  int fixedSteps = 0;
  // Notes scaled game time, even for steps reached through a real-time wait.
  void Mark(const std::string& s) { steps.emplace_back(s, eng::Time::time()); }
  bool Has(const std::string& s) const {
    for (const auto& [n, t] : steps) {
      if (n == s) return true;
    }
    return false;
  }
  // Gives the time of the first step with this name, or -1 if it never happened, a value that the
  // game clock does not produce here.
  float When(const std::string& s) const {
    for (const auto& [n, t] : steps) {
      if (n == s) return t;
    }
    return -1.0f;
  }
};
MMA_REGISTER_COMPONENT(Sequencer) {}

class RoutineTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a product that lands slightly below a
    // whole number would be cut down and a frame lost.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  }
  eng::World world;
  // Initialized from world, so it must stay declared after it; members are set up in the order of
  // their declaration.
  Sequencer* seq = world.CreateObject("Seq")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    float realSecondsUntilDone;
  };
  // Each case gets a World of its own. At scale 0.5 a frame advances game time by 1/120 s, so a
  // wait of one second takes 120 frames or 2 real seconds; the tolerance allows for one frame of
  // rounding.
  for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 2.0f}}) {
    eng::World w;
    auto* s = w.CreateObject("S")->AddComponent<Sequencer>();
    eng::Time::SetTimeScale(c.scale);
    s->StartRoutine(s->Timed(1.0f));
    EXPECT_TRUE(s->Has("begin")) << "a routine runs at once up to its first wait";
    int frames = 0;
    // The upper bound turns a routine that never wakes into a failed check instead of an endless
    // loop.
    while (!s->Has("after") && frames < 1000) {
      w.Step(1.0f / 60.0f);
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, c.realSecondsUntilDone, 1.5f / 60.0f) << "scale " << c.scale;
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  eng::Time::SetTimeScale(0.0f);
  seq->StartRoutine(seq->Timed(0.1f));
  seq->StartRoutine(seq->Real(0.5f));
  seq->StartRoutine(seq->Forever());
  Run(1.0f);
  EXPECT_FALSE(seq->Has("after"));
  EXPECT_TRUE(seq->Has("real"));
  // Fixed steps are driven by game time, so none happen while the scale is 0. Later, 0.2 s of game
  // time gives 10 of them, which means a fixed step of 0.02 s.
  EXPECT_EQ(seq->fixedSteps, 0);
  eng::Time::SetTimeScale(1.0f);
  Run(0.2f);
  EXPECT_TRUE(seq->Has("after"));
  EXPECT_EQ(seq->fixedSteps, 10);
}

TEST_F(RoutineTest, FramesConditionsAndNesting) {
  seq->StartRoutine(seq->Frames(3));
  seq->StartRoutine(seq->WaitFlag());
  seq->StartRoutine(seq->Outer());
  EXPECT_TRUE(seq->Has("inner begin")) << "a nested routine starts at once";
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(seq->Has("frames"));
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(seq->Has("frames"));
  EXPECT_FALSE(seq->Has("flag"));
  // Raising the flag does nothing by itself; the condition is tested again during the next Step.
  seq->flag = true;
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(seq->Has("flag"));
  // Together with the four single steps this makes 34 frames, about 0.57 s, enough for the inner
  // wait of 0.5 s.
  Run(0.5f);
  ASSERT_TRUE(seq->Has("outer end"));
  EXPECT_FLOAT_EQ(seq->When("outer end"), seq->When("inner end")) << "the caller resumes when the nested one ends";
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByNameHandleDeactivationAndDestruction) {
  seq->StartRoutine("A", seq->Timed(0.5f));
  const eng::RoutineHandle h = seq->StartRoutine(seq->Real(0.5f));
  seq->StartRoutine("C", seq->WaitFlag());
  EXPECT_TRUE(seq->IsRoutineRunning("A"));
  seq->StopRoutine("A");
  seq->StopRoutine(h);
  EXPECT_FALSE(seq->IsRoutineRunning("A"));
  Run(1.0f);
  EXPECT_FALSE(seq->Has("after"));
  EXPECT_FALSE(seq->Has("real"));
  EXPECT_TRUE(seq->IsRoutineRunning("C"));

  seq->gameObject()->SetActive(false);
  EXPECT_FALSE(seq->IsRoutineRunning("C")) << "deactivation stops the object's routines";
  // The flag is raised while the object is inactive, so a routine that survived or came back on
  // activation would note "flag" at once.
  seq->flag = true;
  seq->gameObject()->SetActive(true);
  Run(0.1f);
  EXPECT_FALSE(seq->Has("flag"));

  seq->StartRoutine(seq->Timed(0.1f));
  world.Destroy(seq->gameObject());
  Run(0.5f);
  EXPECT_FALSE(seq->Has("after"));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDoNotStartOnInactiveObjects) {
  seq->gameObject()->SetActive(false);
  // The handle tests as false when the start is refused. The Timed call has already created the
  // routine by then, yet "begin" is missing, so its body does not run before StartRoutine lets it.
  EXPECT_FALSE(seq->StartRoutine(seq->Timed(0.1f)));
  EXPECT_FALSE(seq->Has("begin"));
}

TEST_F(RoutineTest, ManyRoutinesRunSideBySide) {
  // The waits run from 0.05 s to 1.0 s, and the 1.1 s that follow cover the longest one.
  for (int i = 1; i <= 20; ++i) seq->StartRoutine(seq->Timed(i * 0.05f));
  Run(1.1f);
  int done = 0;
  for (const auto& [n, t] : seq->steps) done += n == "after";
  EXPECT_EQ(done, 20);
}

// Frames and entries of ended routines are used again: a stale handle must not reach the routine
// that took its entry over, and a frame must come back whole to a routine of another size.
class Keeper : public eng::Component {
  MMA_COMPONENT(Keeper)
  std::vector<long> sums;

  eng::Routine Small() { co_await eng::Wait::NextFrame(); }
  // The array is used on both sides of the wait, so it has to be kept in the routine's frame. This
  // makes the frame large, and the sum shows whether any value was damaged meanwhile.
  eng::Routine Large(int seed) {
    long values[96];
    for (int i = 0; i < 96; ++i) values[i] = seed + i;
    co_await eng::Wait::NextFrame();
    long sum = 0;
    for (long v : values) sum += v;
    sums.push_back(sum);
  }
};
MMA_REGISTER_COMPONENT(Keeper) {}

TEST_F(RoutineTest, EndedRoutinesHandTheirPlaceOnCleanly) {
  const eng::RoutineHandle ended = seq->StartRoutine("A", seq->Timed(0.05f));
  Run(0.2f);
  ASSERT_TRUE(seq->Has("after"));
  // The new name begins with the old one, so the checks below also show that names are compared as
  // a whole and not by their start.
  seq->StartRoutine("ARoutineWithALongName", seq->Timed(0.2f));
  seq->StopRoutine(ended);
  EXPECT_TRUE(seq->IsRoutineRunning("ARoutineWithALongName"));
  EXPECT_FALSE(seq->IsRoutineRunning("A"));

  auto* keeper = world.CreateObject("Keeper")->AddComponent<Keeper>();
  for (int round = 0; round < 3; ++round) {  // small and large frames take turns in the pool
    for (int i = 0; i < 4; ++i) {
      keeper->StartRoutine(keeper->Small());
      keeper->StartRoutine(keeper->Large(100 * round + i));
    }
    Run(0.05f);
  }
  ASSERT_EQ(keeper->sums.size(), 12u);
  for (size_t k = 0; k < keeper->sums.size(); ++k) {
    // Four sums are added per round in starting order, so k gives back the round and the position.
    // For k = 6 the seed is 100 * 1 + 2 = 102, and the sum is 96 * 102 + 4560 = 14352.
    const long seed = 100 * static_cast<long>(k / 4) + static_cast<long>(k % 4);
    EXPECT_EQ(keeper->sums[k], 96 * seed + 95 * 96 / 2) << k;
  }
  Run(0.3f);
  int done = 0;
  for (const auto& [n, t] : seq->steps) done += n == "after";
  // One "after" comes from the first routine and one from the second, so the stale handle did not
  // cut the second one short.
  EXPECT_EQ(done, 2);
}

}  // namespace
