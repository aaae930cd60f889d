/*
 * These tests drive a computer fighter's footwork through a simulated ring and check which step,
 * guard state and pause each situation produces. Some tests advance the world frame by frame so
 * that the footwork's own tick decides; others disable the footwork and call a single movement
 * method by hand. Inputs are planted directly in the ring's objects (distance, stamina, daze flag,
 * blocked hits), and results are read back from animator flags and the movement fields. Where a
 * choice is random, a test repeats it and checks either the set of allowed outcomes or their
 * frequencies within a tolerance.
 */
#include "fighters/AIMovement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fighters/AITestScene.h"
#include "platform/Random.h"

namespace {

using ai_test::kFrame;
using ai_test::LogCapture;
using ai_test::Ring;

// CurrentStep returns null when no step is set. Mapping that to an empty string avoids building a
// std::string from null and lets tests compare against "" to mean standing still.
std::string Step(const Ring& ring) {
  const char* s = ring.move->CurrentStep();
  return s ? s : "";
}

// Lets the next footwork tick make a decision (or a retreat) and returns the step it set.
std::string Decide(Ring& ring) {
  // Ten seconds exceeds the longest wait used here (0.65 s plus 2 s extra), so the next tick is
  // due to act. Five frames are enough to contain one tick, and a timer back at 0 ends the loop
  // early. If nothing resets the timer, the result is just whatever step was already set, so
  // callers must expect a decision.
  ring.move->Timer = 10;
  for (int i = 0; i < 5 && ring.move->Timer != 0; ++i) ring.world.Step(kFrame);
  return Step(ring);
}

// The frames on which the footwork decided (its timer went back to 0).
std::vector<int> DecisionFrames(Ring& ring, int frames) {
  // Frame numbers count from 1 at the call, so only the differences between entries are meaningful
  // to callers.
  std::vector<int> out;
  for (int frame = 1; frame <= frames; ++frame) {
    const float before = ring.move->Timer;
    ring.world.Step(kFrame);
    if (ring.move->Timer < before || (ring.move->Timer == 0 && before > 0)) out.push_back(frame);
  }
  return out;
}

TEST(AIMovement, TicksEveryFifthFrameAndNeverDuringAnAttack) {
  Ring ring(3);
  ring.Place(3.0f);
  const std::vector<int> decisions = DecisionFrames(ring, 400);
  // Guards the loop below, which would pass without checking anything if there were fewer than two
  // decisions.
  ASSERT_GE(decisions.size(), 5u);
  for (size_t i = 1; i < decisions.size(); ++i) EXPECT_EQ(40, decisions[i] - decisions[i - 1]);  // 0.65 s of ticks

  // The distance is refreshed on ticks only.
  ring.p1.go->transform().SetPosition({0, 0, -2.0f});
  // Seeded with the reading from before the move, so the set ends up holding the old distance and
  // the one new value. The opponent stands at z = 1.5, so moving the player to -2.0 gives 3.5.
  std::set<float> seen = {ring.move->Distance};
  for (int i = 0; i < 5; ++i) {
    ring.world.Step(kFrame);
    seen.insert(ring.move->Distance);
  }
  EXPECT_EQ(2u, seen.size());
  EXPECT_FLOAT_EQ(3.5f, ring.move->Distance);

  // An attack freezes the footwork.
  ring.p2.anim->SetInteger("Attack", 4);
  ring.p1.go->transform().SetPosition({0, 0, -1.0f});
  // The player has moved to a true distance of 2.5, yet the timer and the stored 3.5 must both
  // survive two seconds of attack. Clearing the attack and running five frames then brings in 2.5.
  const float timer = ring.move->Timer;
  ring.Run(2);
  EXPECT_EQ(timer, ring.move->Timer);
  EXPECT_FLOAT_EQ(3.5f, ring.move->Distance);
  ring.p2.anim->SetInteger("Attack", 0);
  ring.Run(5 * kFrame);
  EXPECT_FLOAT_EQ(2.5f, ring.move->Distance);
}

TEST(AIMovement, DecisionByDistance) {
  struct Case {
    float distance, randomDistance;
    const char* step;
  };
  // The big step needs a distance strictly above 2.5 plus the random margin. With a margin of 0.45
  // the limit is 2.95, so 2.9 gives the small step and 2.96 the big one, while exactly 2.5 with no
  // margin stays small.
  const Case cases[] = {{3.0f, 0, "BigStepForward"}, {2.51f, 0, "BigStepForward"}, {2.5f, 0, "StepForward"},
                        {2.06f, 0, "StepForward"},   {2.9f, 0.45f, "StepForward"}, {2.96f, 0.45f, "BigStepForward"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Ring ring(3);
    ring.Place(c.distance);
    ring.move->RandomDistance = c.randomDistance;
    ring.move->StartBlockChance = 22;
    // Starts away from the expected value, so the check for 22 proves that the decision restores
    // the block chance from StartBlockChance.
    ring.ai->Blockchance = 100;
    EXPECT_EQ(c.step, Decide(ring));
    EXPECT_EQ(22, ring.ai->Blockchance);
    EXPECT_EQ(0, ring.move->Add_ExtraTime);
  }
}

TEST(AIMovement, DefensiveOpponentRedrawsItsApproachMargin) {
  Ring ring(3);
  ring.Place(2.3f);
  ring.move->DefensivBool = true;
  std::set<int> margins;
  for (int i = 0; i < 300; ++i) {
    Decide(ring);
    // The margin is drawn in whole hundredths from 0.00 to 0.44. The rounding check allows for
    // float error, and 300 redraws are enough to expect both ends of the 45 values to turn up.
    const float hundredths = ring.move->RandomDistance * 100;
    EXPECT_NEAR(std::round(hundredths), hundredths, 1e-3f);
    margins.insert(static_cast<int>(std::lround(hundredths)));
  }
  EXPECT_EQ(0, *margins.begin());
  EXPECT_EQ(44, *margins.rbegin());
}

TEST(AIMovement, RandomFootworkTable) {
  struct Case {
    int value;
    std::set<std::string> steps;  // any of these
  };
  const std::set<std::string> big = {"BigStepBackward", "BigStepRight", "BigStepLeft"};
  const std::set<std::string> sideways = {"StepLeft", "BigStepLeft", "StepRight"};
  // Each value from 1 to 25 appears once across these groups; the size assertion below catches a
  // value dropped or added by an edit.
  std::vector<Case> cases = {{1, {"StepRight"}}, {3, {"StepLeft"}}, {20, {"StepBackward"}}};
  for (int v : {8, 11, 13, 14, 21, 24}) cases.push_back({v, big});
  for (int v : {9, 12, 22}) cases.push_back({v, sideways});
  for (int v : {2, 4, 5, 6, 7, 10, 15, 16, 17, 18, 19, 23, 25}) cases.push_back({v, {"StepForward"}});
  ASSERT_EQ(25u, cases.size());
  Ring ring(5);
  ring.move->SetEnabled(false);
  ring.Place(1.5f);  // inside the ring centre; facing distance above 1.05
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Groups with several allowed steps pick among them at random, so each value is tried
    // repeatedly. The reset keeps a step from the previous round from being read as the new
    // result.
    for (int i = 0; i < 20; ++i) {
      ring.move->ResetMovement();
      ring.move->RandomMovementInt = c.value;
      ring.move->MoveRandom2();
      EXPECT_EQ(1u, c.steps.count(Step(ring))) << Step(ring);
    }
  }
}

TEST(AIMovement, RandomFootworkDependsOnTheRingCentreAndThePlayer) {
  Ring ring(5);
  ring.move->SetEnabled(false);
  ring.Place(1.0f);  // facing distance 1.0: the forward group circles instead
  auto pick = [&](int value) {
    ring.move->ResetMovement();
    ring.move->RandomMovementInt = value;
    ring.move->MoveRandom2();
    return Step(ring);
  };
  const std::set<std::string> circling = {"StepRight", "StepLeft", "StepBackward"};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(1u, circling.count(pick(2)));
  ring.p1.input->NoPunchesKnockedOn = true;
  // Value 20 shows how circumstances override the table: it gives StepBackward near the centre,
  // StepForward when the player is dazed, and StepRight once the centre is moved far away below.
  EXPECT_EQ("StepForward", pick(20));
  for (int i = 0; i < 20; ++i) EXPECT_EQ("BigStepForward", pick(8));  // escape toward a dazed player
  ring.p1.input->NoPunchesKnockedOn = false;
  ring.ringMiddle->transform().SetPosition({10, 0, 0});
  EXPECT_EQ("StepRight", pick(20));
  EXPECT_LT(2.55f, ring.move->ringmiddleDistance);
}

TEST(AIMovement, OutOfRangeChoiceLogsAndSetsNoStep) {
  Ring ring(5);
  ring.move->SetEnabled(false);
  LogCapture log;
  // These are the nearest values on either side of the valid range 1 to 25, and each must log
  // once.
  for (int v : {0, 26}) {
    ring.move->RandomMovementInt = v;
    ring.move->MoveRandom2();
  }
  EXPECT_EQ(2, log.Count("Incorrect intelligence level."));
  EXPECT_EQ("", Step(ring));
}

TEST(AIMovement, OnlineCloseDecisionsOnlyCircle) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online);
    Ring ring(7);
    ring.ai->SetEnabled(false);  // no attacks to pause the footwork
    ring.ai->MultiplayerBool = online;
    ring.Place(1.5f);
    std::map<std::string, int> steps;
    for (int i = 0; i < 200; ++i) ++steps[Decide(ring)];
    if (online) {
      for (const auto& [step, n] : steps) {
        EXPECT_TRUE(step == "StepLeft" || step == "StepRight" || step == "StepBackward") << step;
      }
      // Right, left and back are expected in the ratio 3:4:1, so 200 decisions should give about
      // 75, 100 and 25. The tolerance of 30 is over four standard deviations. Indexing the map
      // yields 0 for a step that never occurred, which fails the check cleanly.
      EXPECT_NEAR(200 * 3.0 / 8, steps["StepRight"], 30);
      EXPECT_NEAR(200 * 4.0 / 8, steps["StepLeft"], 30);
    } else {
      EXPECT_GT(steps["StepForward"], 60);
    }
  }
}

TEST(AIMovement, EvasiveStepPickerDistributions) {
  struct Case {
    int lo, hi, last;
  };
  eng::World world(9);
  for (const Case& c : {Case{1000, 3498, 2}, Case{1000, 5498, 4}}) {
    // Both bounds are inclusive. For 1000 to 3498 the span is 2499: choices 0 and 1 cover 1000
    // draws each and the last choice covers the remaining 499. Forty draws per value make the
    // expected counts 40000, 40000 and 19960.
    const int span = c.hi - c.lo + 1;
    const int n = 40 * span;
    std::map<int, int> counts;
    for (int i = 0; i < n; ++i) ++counts[mma::DrawStepChoice(c.lo, c.hi)];
    EXPECT_EQ(0, counts.begin()->first);
    EXPECT_EQ(c.last, counts.rbegin()->first);
    for (const auto& [k, count] : counts) {
      const double expected = static_cast<double>(n) * (k == c.last ? 499 : 1000) / span;
      // Five times the square root of the expected count allows about 1000 either way at 40000,
      // wide enough for random scatter but tight enough to expose a wrong range.
      EXPECT_NEAR(expected, count, 5 * std::sqrt(expected)) << k;
    }
  }
}

TEST(AIMovement, DazedFullGuardChance) {
  struct Case {
    int stepCounter, fullGuards;  // of the 1000 draws
  };
  // The number of full guards is 801 minus the step counter, never below 0, so 800 leaves a single
  // draw and 900 leaves none. Walking through all 1000 draws makes the count exact instead of
  // statistical.
  for (const Case& c : {Case{0, 801}, Case{100, 701}, Case{200, 601}, Case{800, 1}, Case{900, 0}}) {
    int n = 0;
    for (int d = 0; d < 1000; ++d) n += mma::DazedFullGuard(d, c.stepCounter);
    EXPECT_EQ(c.fullGuards, n) << c.stepCounter;
  }
}

TEST(AIMovement, DazedDecisions) {
  struct Case {
    float distance;
    bool slowAlways, slowOnFullGuard;
  };
  // A dazed fighter far away slows down only with a full guard, at middle distance not at all, and
  // close up regardless of the guard.
  for (const Case& c : {Case{3.0f, false, true}, Case{2.3f, false, false}, Case{1.5f, true, true}}) {
    SCOPED_TRACE(c.distance);
    Ring ring(12);
    ring.Place(c.distance);
    ring.p2.input->NoPunchesKnockedOn = true;
    ring.move->StartBlockChance = 30;
    ring.move->StepCounter = 100;
    int full = 0;
    for (int i = 0; i < 300; ++i) {
      // A marker value: it stays at 0.5 when the decision leaves the extra time alone and becomes
      // 2 when the decision slows the fighter.
      ring.move->Add_ExtraTime = 0.5f;
      EXPECT_EQ("", Decide(ring));
      EXPECT_TRUE(ring.p2.anim->GetBool("Injured"));
      const bool fullGuard = ring.ai->Blockchance == 100;
      if (!fullGuard) {
        EXPECT_EQ(30, ring.ai->Blockchance);
      }
      full += fullGuard;
      const bool slow = c.slowAlways || (c.slowOnFullGuard && fullGuard);
      EXPECT_EQ(slow ? 2.0f : 0.5f, ring.move->Add_ExtraTime);
    }
    // A step counter of 100 gives 701 full guards in 1000 draws, so about 210 are expected here.
    EXPECT_NEAR(300 * 0.701, full, 40);
  }
}

TEST(AIMovement, DazedDecisionRhythm) {
  Ring ring(12);
  ring.Place(1.5f);
  ring.p2.input->NoPunchesKnockedOn = true;
  const std::vector<int> decisions = DecisionFrames(ring, 800);
  ASSERT_GE(decisions.size(), 3u);
  // The 2.65 s is the normal 0.65 s plus the 2 s of extra time that a close dazed decision sets.
  // The gap between the first two decisions is left unchecked.
  for (size_t i = 2; i < decisions.size(); ++i) EXPECT_EQ(160, decisions[i] - decisions[i - 1]);  // 2.65 s
}

TEST(AIMovement, LowStaminaRetreat) {
  struct Case {
    const char* what;
    float distance;
    bool outside, playerDazed, skilled;
    const char* step;
  };
  const Case cases[] = {
      {"far", 3.0f, false, false, false, "BigStepForward"},
      {"near, centre", 2.2f, false, false, false, "BigStepBackward"},
      {"near, centre, skilled", 2.2f, false, false, true, "BigStepBackwardSkilled"},
      {"near, centre, player dazed", 2.2f, false, true, false, "BigStepForward"},
      {"near, outside", 2.2f, true, false, false, "BigStepRight"},
      {"near, outside, player dazed", 2.2f, true, true, false, "BigStepForward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(4);
    ring.Place(c.distance);
    ring.p2.health->energy = 30;  // exactly 30 retreats
    ring.move->BigStepBackward_Bool = c.skilled;
    ring.p1.input->NoPunchesKnockedOn = c.playerDazed;
    if (c.outside) ring.ringMiddle->transform().SetPosition({10, 0, 0});
    // Preloaded so that the zero check below proves the retreat cancels any pending extra wait.
    ring.move->Add_ExtraTime = 2;
    EXPECT_EQ(c.step, Decide(ring));
    EXPECT_EQ(0, ring.move->Add_ExtraTime);
  }
  Ring dazed(4);
  dazed.Place(2.2f);
  dazed.p2.health->energy = 20;
  dazed.p2.input->NoPunchesKnockedOn = true;
  // Decide is not used because it cannot show that nothing happened. Ten frames hold two ticks,
  // and a timer that has grown past 10 shows that neither of them reset it.
  dazed.move->Timer = 10;
  dazed.Run(10 * kFrame);
  EXPECT_EQ("", Step(dazed));
  EXPECT_GT(dazed.move->Timer, 10);  // no retreat reset the timer
}

TEST(AIMovement, CriticalGuardHoldsForSomeBlockedHits) {
  struct Case {
    int tooWeak, blocked;
    bool guard;
  };
  // The guard holds while blocked hits are at most 3 plus the (zero or negative) weakness value.
  // With -1 the limit is 2, so 2 blocked hits keep the guard and 3 drop it.
  const Case cases[] = {{-3, 0, true}, {-3, 1, false}, {-1, 2, true}, {-1, 3, false}, {0, 3, true}, {0, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tooWeak << " / " << c.blocked);
    Ring ring(4);
    ring.Place(2.2f);
    ring.move->ToWeakToBlockMoreInt = c.tooWeak;
    ring.p2.health->BlockCounter2 = c.blocked;
    ring.p2.anim->SetBool("Injured", true);
    // Starts the guard flag opposite to the expected result, so a pass requires the footwork to
    // have changed it.
    ring.p2.anim->SetBool("BlockUp", !c.guard);
    ring.Run(5 * kFrame);
    EXPECT_EQ(c.guard, ring.AiGuard());
  }
  Ring calm(4);
  calm.ai->SetEnabled(false);
  calm.Place(2.2f);
  calm.p2.anim->SetBool("BlockUp", true);
  calm.Run(5 * kFrame);
  EXPECT_TRUE(calm.AiGuard());  // not critical: the footwork leaves the guard alone
}

TEST(AIMovement, NoGuardWindowLastsThreeSeconds) {
  Ring ring(4);
  ring.Place(2.2f);
  ring.p2.anim->SetBool("Injured", true);
  ring.p2.health->BlockCounter2 = 5;
  LogCapture log;
  ring.move->NoMoreBlocks();
  EXPECT_EQ(1, log.Count("NOOO MORE BLOCKS"));
  EXPECT_TRUE(ring.move->NoMoreBlocksBool);
  ring.Run(1.5f);
  ring.move->NoMoreBlocks();  // a second call inside the window
  // Zero blocked hits would normally bring the guard back, so the guard still being down 2.5 s
  // after the first call is due to the window alone.
  ring.p2.health->BlockCounter2 = 0;
  ring.Run(1.0f);
  EXPECT_FALSE(ring.AiGuard());
  ring.Run(0.6f);  // 3.1 s after the first call
  // Had the second call at 1.5 s restarted the window, it would still be open here, until 4.5 s.
  EXPECT_FALSE(ring.move->NoMoreBlocksBool);
  EXPECT_EQ(0, ring.p2.health->BlockCounter2);
  ring.Run(5 * kFrame);
  EXPECT_TRUE(ring.AiGuard());  // the guard hold is back
}

TEST(AIMovement, EvasiveStepsWhileDazed) {
  Ring ring(4);
  ring.move->SetEnabled(false);
  ring.Place(1.5f);
  ring.p2.input->NoPunchesKnockedOn = true;
  ring.move->Escape();
  // While dazed, Escape puts the guard up in place of moving, and the two defensive movements
  // below set no step either.
  EXPECT_TRUE(ring.AiGuard());
  EXPECT_EQ("", Step(ring));
  ring.move->DefensiveMovement();
  ring.move->DefensiveMovement2();
  EXPECT_EQ("", Step(ring));
}

TEST(AIMovement, DefensiveMovement2) {
  Ring ring(4);
  ring.move->SetEnabled(false);
  // Distance is written by hand, which works because the disabled footwork does not refresh it. At
  // 2.1 the fighter closes in, while at 2.0 he backs off, using the skilled variant when that flag
  // is set.
  ring.move->Distance = 2.1f;
  ring.move->DefensiveMovement2();
  EXPECT_EQ("StepForward", Step(ring));
  ring.move->Distance = 2.0f;
  ring.move->BigStepBackward_Bool = true;
  ring.move->DefensiveMovement2();
  EXPECT_EQ("BigStepBackwardSkilled", Step(ring));
}

TEST(AIMovement, ResetMovementClearsEveryStep) {
  Ring ring(4);
  // Sets all the flags together so that the reset has to clear the whole list, not just the
  // current step.
  for (const char* s : mma::kAIStepBools) ring.p2.anim->SetBool(s, true);
  ring.move->ResetMovement();
  for (const char* s : mma::kAIStepBools) EXPECT_FALSE(ring.p2.anim->GetBool(s)) << s;
}

}  // namespace
