/*
 * Drives the computer opponent's combat component through tests at three scales: pure chooser
 * tables, single calls on a small two-fighter ring, and whole fights stepped frame by frame. The
 * ring tests set distances, timers and counters by hand, call a routine or step the world, then
 * read the opponent's "Attack" value, its guard and the counters that ration specials. Many switch
 * the component or its footwork off first, so that its own update or movement cannot disturb what
 * the test has set. The fights at the end leave everything running and judge by log lines, life
 * and exact repetition. Seeds are fixed, so random draws come out the same on each run.
 */
#include "fighters/AICombat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "fighters/AITestScene.h"
#include "fighters/FightFixture.h"
#include "platform/Random.h"
#include "support/WarningLog.h"

namespace {

using ai_test::kFrame;
using ai_test::LogCapture;
using ai_test::Ring;
using mma::AIChoice;
using mma::AIFollowUp;
using mma::AIStrike;

// ---- chooser tables ----

TEST(AICombat, CloseRangeTable) {
  // A row lists the choice values that share one outcome, so the eleven values that all mean a
  // head jab need one entry. The row counts only as long as its values appear in no other row,
  // which the total below depends on.
  struct Row {
    std::vector<int> values;
    // Whether a special that is due goes out before the listed strike. Value 8 is the one
    // exception in close range.
    bool specialFirst;
    AIStrike strike;
    AIFollowUp followUp;
  };
  const Row rows[] = {
      {{2, 14}, true, AIStrike::SwipeR, AIFollowUp::DoubleAttackAI2},
      {{3}, true, AIStrike::SwipeUP, AIFollowUp::None},
      {{5}, true, AIStrike::SwipeR, AIFollowUp::DoubleAttackAI},
      {{6}, true, AIStrike::SwipeDown, AIFollowUp::DoubleAttackAI3},
      {{8}, false, AIStrike::SwipeR, AIFollowUp::DoubleAttackAI},
      {{10}, true, AIStrike::SwipeDown, AIFollowUp::DoubleAttackAI},
      {{11}, true, AIStrike::SwipeRLow, AIFollowUp::DoubleAttackAI2},
      {{12}, true, AIStrike::TapJabBody, AIFollowUp::DoubleAttackAI},
      {{1, 4, 7, 9, 13, 15, 16, 17, 18, 19, 20}, true, AIStrike::TapJabHead, AIFollowUp::DoubleAttackAI},
  };
  // Counts the values tried, so that one dropped from the table is noticed: 2 in the first row, 7
  // in the single rows and 11 in the last make 20.
  int covered = 0;
  for (const Row& r : rows) {
    for (int v : r.values) {
      SCOPED_TRACE(v);
      const AIChoice c = mma::CloseRangeChoice(v);
      EXPECT_TRUE(c.handled);
      EXPECT_EQ(r.specialFirst, c.specialFirst);
      EXPECT_EQ(r.strike, c.strike);
      EXPECT_EQ(r.followUp, c.followUp);
      ++covered;
    }
  }
  EXPECT_EQ(20, covered);
  // The values just outside 1 to 20 must come back unhandled, which is the case the choosers
  // report in the log.
  EXPECT_FALSE(mma::CloseRangeChoice(0).handled);
  EXPECT_FALSE(mma::CloseRangeChoice(21).handled);
}

// Mid range uses the values 1 to 9, and none of them asks for a special first. That is why the row
// has no such column and the flag is checked as false for the whole table.
TEST(AICombat, MidRangeTable) {
  struct Row {
    int value;
    AIStrike strike;
    AIFollowUp followUp;
  };
  const Row rows[] = {
      {1, AIStrike::TapJabHead, AIFollowUp::DoubleAttackAI},  {2, AIStrike::SwipeR, AIFollowUp::DoubleAttackAI2},
      {3, AIStrike::SwipeUP, AIFollowUp::DoubleAttackAI3},    {4, AIStrike::TapJabHead, AIFollowUp::DoubleAttackAI},
      {5, AIStrike::SwipeR, AIFollowUp::DoubleAttackAI},      {6, AIStrike::SwipeDown, AIFollowUp::DoubleAttackAI3},
      {7, AIStrike::TapJabHead, AIFollowUp::DoubleAttackAI2}, {8, AIStrike::TapJabHead, AIFollowUp::DoubleAttackAI2},
      {9, AIStrike::TapJabHead, AIFollowUp::DoubleAttackAI2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    const AIChoice c = mma::MidRangeChoice(r.value);
    EXPECT_TRUE(c.handled);
    EXPECT_FALSE(c.specialFirst);
    EXPECT_EQ(r.strike, c.strike);
    EXPECT_EQ(r.followUp, c.followUp);
  }
  EXPECT_FALSE(mma::MidRangeChoice(0).handled);
  EXPECT_FALSE(mma::MidRangeChoice(10).handled);
}

// The choice value's ends are about half as likely as the values between them.
TEST(AICombat, ChoiceValueDistributions) {
  // The raw range that is drawn from, both ends included, and the smallest and largest choice
  // value it must produce.
  struct Case {
    int lo, hi, first, last;
  };
  const Case cases[] = {{1499, 20498, 1, 20}, {1499, 9498, 1, 9}, {1499, 7498, 1, 7}, {1499, 2498, 1, 2}};
  eng::World world(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi);
    const int span = c.hi - c.lo + 1;
    // Forty draws per raw number put the expected counts at 40 times the weight: for 1499 to 20498
    // the span is 19000, n is 760000, and an inner value is expected 40000 times.
    const int n = 40 * span;
    std::map<int, int> counts;
    for (int i = 0; i < n; ++i) ++counts[mma::DrawChoiceValue(c.lo, c.hi)];
    // The map is sorted by key, so its first and last entries are the smallest and largest values
    // drawn. This catches a value outside the range as well as an end that is not reached.
    EXPECT_EQ(c.first, counts.begin()->first);
    EXPECT_EQ(c.last, counts.rbegin()->first);
    for (const auto& [value, count] : counts) {
      // The weights are what dividing by 1000 and dropping the remainder gives. Raw 1499 to 1999
      // is 501 numbers for the first value, 20000 to 20498 is 499 for the last, and each value
      // between them owns a full thousand.
      const int weight = value == c.first ? 501 : value == c.last ? 499 : 1000;
      const double expected = static_cast<double>(n) * weight / span;
      // The tolerance is five times the square root of the expected count, about 1000 for an
      // expected 40000, so an ordinary random swing passes while an end with full weight would
      // not.
      EXPECT_NEAR(expected, count, 5 * std::sqrt(expected)) << "value " << value;
    }
  }
}

// ---- attack timers ----

struct TimerCase {
  // The seconds expected follow from the aggression: 1.95 minus it in close range and 2.05 minus
  // it further out. An aggression of -0.75 at distance 1.0 gives 2.7 s, and 1.05 at distance 1.4
  // gives 1.0 s.
  float aggression, distance, seconds;
};

// Gives each timer case its own test, and with it a new ring whose timer has not run.
class AICombatTimers : public testing::TestWithParam<TimerCase> {};

// Footwork is off so the distance stays where it was put, and the timer is set to zero so that the
// frames counted are the whole interval. The margin is one frame plus a little for rounding, since
// an attack can only start on a frame boundary.
TEST_P(AICombatTimers, FirstAttackComesAfterTheRangeInterval) {
  const TimerCase c = GetParam();
  Ring ring(3);
  ring.move->SetEnabled(false);
  ring.ai->MoreAgressivF = c.aggression;
  ring.SetDistances(c.distance, c.distance);
  ring.ai->AttackTimer = 0;
  const int frames = ring.RunUntil([&] { return ring.AiAttack() != 0; }, 6);
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(c.seconds, frames * kFrame, 1.01f * kFrame);
}

// Close range ends below 1.25: at aggression 0 a distance of 1.0 waits 1.95 s, while 1.25 itself
// already waits 2.05 s.
INSTANTIATE_TEST_SUITE_P(AICombat, AICombatTimers,
                         testing::Values(TimerCase{-0.75f, 1.0f, 2.7f}, TimerCase{-0.75f, 1.4f, 2.8f},
                                         TimerCase{1.05f, 1.0f, 0.9f}, TimerCase{1.05f, 1.4f, 1.0f},
                                         TimerCase{0, 1.0f, 1.95f}, TimerCase{0, 1.4f, 2.05f},
                                         TimerCase{0, 1.8f, 2.05f},
                                         // range edges: 1.25 is mid range, 1.65 long range
                                         TimerCase{0, 1.25f, 2.05f}, TimerCase{0, 1.65f, 2.05f}));

// Six seconds is well beyond the longest interval in the timer cases, 2.8 s, so the lack of an
// attack comes from the distance and not from a timer still running.
TEST(AICombat, NoAttackFromTwoUnitsAway) {
  Ring ring(3);
  ring.move->SetEnabled(false);
  ring.SetDistances(2.0f, 2.0f);
  ring.Run(6);
  EXPECT_EQ(0, ring.AiAttack());
}

// The limits are strict and rise with distance: an energy of 50 is refused and 51 accepted in
// close range, then 75 and 76 in mid range, 85 and 86 in long range. Three seconds leave room for
// the 1.95 or 2.05 s interval to pass.
TEST(AICombat, StaminaRatioGatesEachRange) {
  struct Case {
    float distance, energy;
    bool attacks;
  };
  const Case cases[] = {{1.0f, 50, false}, {1.0f, 51, true},  {1.4f, 75, false},
                        {1.4f, 76, true},  {1.8f, 85, false}, {1.8f, 86, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " / " << c.energy);
    Ring ring(5);
    ring.move->SetEnabled(false);
    ring.ai->notSoSmart = true;  // keeps the low-stamina guard out of the way
    ring.p2.health->energy = c.energy;
    ring.SetDistances(c.distance, c.distance);
    ring.Run(3);
    EXPECT_EQ(c.attacks, ring.AiAttack() != 0);
  }
}

// ---- choosers and strikes ----

TEST(AICombat, CloseChooserSpecialFirstExceptForEight) {
  // The calls share one ring on purpose, since each step relies on the counters the step before
  // left behind. The 50 landed punches keep the rationing of specials from interfering.
  Ring ring(1);
  ring.ai->SetEnabled(false);
  ring.ai->SuperPunchesF = {104};
  ring.p2.input->TotalPunches = 50;
  ring.SetDistances(1.0f, 1.0f);

  // Nine makes the special punch due. With choice 8 the normal strike still goes first and the
  // count stays at 9, so the special remains due for the next call.
  ring.ai->superHitCounter = 9;
  ring.ai->RandomAttack = 8;
  ring.ai->CombatAI3();
  EXPECT_EQ(2, ring.AiAttack());  // SwipeR, not the special
  EXPECT_TRUE(ring.ai->NoMoreAttack);
  EXPECT_EQ(9, ring.ai->superHitCounter);
  // Waits out the follow-up, whose two waits together take about a second, so that the attacks are
  // released before the next choice.
  ring.Run(1.5f);
  EXPECT_FALSE(ring.ai->NoMoreAttack);

  ring.ai->RandomAttack = 3;
  ring.ai->CombatAI3();
  EXPECT_EQ(104, ring.AiAttack());  // special due
  EXPECT_EQ(0, ring.ai->superHitCounter);

  // The same choice gives its own strike this time, because throwing the special has put the count
  // back to 0.
  ring.ai->RandomAttack = 3;
  ring.ai->CombatAI3();
  EXPECT_EQ(3, ring.AiAttack());  // SwipeUP, no follow-up
  EXPECT_FALSE(ring.ai->NoMoreAttack);

  // Makes the combination and the special punch due together, to show which one wins.
  ring.ai->superComboCounter = 13;
  ring.ai->superHitCounter = 9;
  ring.ai->SuperKicksF = {15};
  ring.ai->RandomAttack = 12;
  ring.ai->CombatAI3();
  EXPECT_EQ(15, ring.AiAttack());  // the combination comes before the punch
  EXPECT_TRUE(ring.p2.input->ComboBool);
}

// Choice 1 is valid in both tables and would throw a head jab, so an "Attack" of 0 after both
// choosers shows that the state held them back. The last two cases need only a clip playing on
// animator layer 5 or 4.
TEST(AICombat, ChoosersHoldBackWhileGuardingDazedOrGrappling) {
  struct Case {
    const char* what;
    void (*set)(Ring&);
  };
  const Case cases[] = {
      {"guard up", [](Ring& r) { r.p2.anim->SetBool("BlockUp", true); }},
      {"dazed", [](Ring& r) { r.p2.input->NoPunchesKnockedOn = true; }},
      {"on the ground", [](Ring& r) { r.ai->GroundBool2 = true; }},
      {"no attacks", [](Ring& r) { r.ai->NoAttacksAIBool2 = true; }},
      {"overlay busy", [](Ring& r) { r.p2.anim->Play("Taunt0", 5); }},
      {"guard layer busy", [](Ring& r) { r.p2.anim->Play("Guard", 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(1);
    ring.ai->SetEnabled(false);
    c.set(ring);
    ring.ai->RandomAttack = 1;
    ring.ai->CombatAI3();
    ring.ai->CombatAI();
    EXPECT_EQ(0, ring.AiAttack());
  }
}

// Ten is one past the last mid-range choice: no strike is thrown, and exactly one line is logged.
TEST(AICombat, MidChooserLogsAnUnhandledChoice) {
  Ring ring(1);
  ring.ai->SetEnabled(false);
  LogCapture log;
  ring.ai->RandomAttack = 10;
  ring.ai->CombatAI();
  EXPECT_EQ(0, ring.AiAttack());
  EXPECT_EQ(1, log.Count("Incorrect intelligence level."));
}

// LastPunchLeftBool remembers the last variant. Starting from false, head jabs give 1, then 4,
// then 1 again.
TEST(AICombat, StrikesAlternateTheirTwoVariants) {
  Ring ring(1);
  ring.ai->SetEnabled(false);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    ring.ai->TapJabHead();
    ids.push_back(ring.AiAttack());
  }
  EXPECT_EQ((std::vector<int>{1, 4, 1}), ids);
  // A left jab on layer 0 marks the left variant as thrown: the next one is the right.
  ring.ai->LastPunchLeftBool = false;
  // With the flag just set to false the next jab would be 1. The clip playing on layer 0 overrides
  // the flag, so 4 is thrown and the flag ends up false again.
  ring.p2.anim->Play("LeftJab", 0);
  ring.ai->TapJabHead();
  EXPECT_EQ(4, ring.AiAttack());
  EXPECT_FALSE(ring.ai->LastPunchLeftBool);
}

// Offline, each of the six strikes lowers the guard. Online, SwipeUP, SwipeRLow and SwipeDown
// leave it up, so a change to the shared strike code has to keep both columns.
TEST(AICombat, OnlineSomeStrikesKeepTheGuard) {
  struct Case {
    void (mma::AICombat::*strike)();
    bool keepsGuardOnline;
  };
  const Case cases[] = {{&mma::AICombat::TapJabHead, false}, {&mma::AICombat::SwipeR, false},
                        {&mma::AICombat::SwipeUP, true},     {&mma::AICombat::TapJabBody, false},
                        {&mma::AICombat::SwipeRLow, true},   {&mma::AICombat::SwipeDown, true}};
  for (const Case& c : cases) {
    // A new ring for each combination, because a strike changes "Attack", the guard and the
    // remembered variant.
    for (bool online : {false, true}) {
      Ring ring(1);
      ring.ai->SetEnabled(false);
      ring.ai->MultiplayerBool = online;
      ring.p2.anim->SetBool("BlockUp", true);
      (ring.ai->*c.strike)();
      EXPECT_NE(0, ring.AiAttack());
      EXPECT_EQ(online && c.keepsGuardOnline, ring.AiGuard());
    }
  }
}

// The jab proves that the clip on layer 5 really blocks a strike, so the SwipeR that follows shows
// an exception and not a clip that failed to play.
TEST(AICombat, SwipeRIgnoresTheOverlayLayer) {
  Ring ring(1);
  ring.ai->SetEnabled(false);
  ring.p2.anim->Play("Taunt0", 5);
  ring.ai->TapJabHead();
  EXPECT_EQ(0, ring.AiAttack());
  ring.ai->SwipeR();
  EXPECT_EQ(2, ring.AiAttack());
}

// ---- follow-up combinations ----

TEST(AICombat, FollowUpsStrikeTwiceMoreOnTheirTimings) {
  // The three mid-range choices lead to the three follow-up routines: 1 to DoubleAttackAI, 2 to
  // DoubleAttackAI2 and 3 to DoubleAttackAI3. The second strike comes after 0.45, 0.5 and 0.45 s.
  struct Case {
    int midChoice;
    int first, second;
    float firstWait;
  };
  // From LastPunchLeftBool false: the first strike is the right-hand variant's partner, the second
  // the other variant of its pair.
  const Case cases[] = {{1, 1, 4, 0.45f}, {2, 2, 6, 0.5f}, {3, 3, 5, 0.45f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.midChoice);
    Ring ring(21);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.4f, 1.4f);
    // Set to something other than zero so that the reset by the chooser can be seen.
    ring.ai->AttackTimer = 1;
    ring.ai->RandomAttack = c.midChoice;
    ring.ai->CombatAI();
    EXPECT_EQ(c.first, ring.AiAttack());
    EXPECT_TRUE(ring.ai->NoMoreAttack);
    EXPECT_EQ(0, ring.ai->AttackTimer);

    // The follow-up keeps running although the component is disabled. The second strike has a
    // different number from the first, so a change in "Attack" marks its frame.
    const int toSecond = ring.RunUntil([&] { return ring.AiAttack() != c.first; }, 2);
    EXPECT_EQ(c.second, ring.AiAttack());
    EXPECT_NEAR(c.firstWait, toSecond * kFrame, 1.01f * kFrame);

    // The third strike is random and may repeat the second one's number, so the wait ends on the
    // released flag instead of on a change in "Attack". The strike and the release fall on the
    // same frame.
    const int toThird = ring.RunUntil([&] { return !ring.ai->NoMoreAttack; }, 2);
    EXPECT_NEAR(0.5f, toThird * kFrame, 1.01f * kFrame);
    EXPECT_GE(ring.ai->RandomDoubleAttack, 1);
    EXPECT_LE(ring.ai->RandomDoubleAttack, 7);
    EXPECT_EQ(ring.ai->RandomDoubleAttack, ring.AiAttack());
  }
}

// The state is spoiled after the first strike has gone out, so what is tested is the check inside
// the running routine, not the one in the chooser. NoMoreAttack must still be cleared at the end;
// left set, it would keep the opponent from attacking again.
TEST(AICombat, FollowUpGateSkipsStrikesButAlwaysEnds) {
  struct Case {
    const char* what;
    int midChoice;
    void (*breakGate)(Ring&);
  };
  const Case cases[] = {
      {"out of reach", 1, [](Ring& r) { r.SetDistances(1.95f, 1.95f); }},
      {"guard up", 2, [](Ring& r) { r.p2.anim->SetBool("BlockUp", true); }},
      {"dodging", 1, [](Ring& r) { r.p2.anim->SetInteger("DodgeInt", 1); }},
      {"dazed", 2, [](Ring& r) { r.p2.input->NoPunchesKnockedOn = true; }},
      {"reacting (third routine only)", 3, [](Ring& r) { r.p2.anim->Play("HeadHitFront", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(21);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.4f, 1.4f);
    ring.ai->RandomAttack = c.midChoice;
    ring.ai->CombatAI();
    const int first = ring.AiAttack();
    ASSERT_TRUE(ring.ai->NoMoreAttack);
    c.breakGate(ring);
    // Longer than both waits together, at most 0.5 and 0.5 s, so a follow-up strike would have
    // shown by now.
    ring.Run(1.2f);
    EXPECT_EQ(first, ring.AiAttack());
    EXPECT_FALSE(ring.ai->NoMoreAttack);
  }
}

// Deactivating the object ends the routine before it reaches the line that clears NoMoreAttack, so
// something else has to release it. The 0.1 s pause is shorter than the first wait of 0.45 s,
// which rules out a normal finish.
TEST(AICombat, AFollowUpStoppedWithItsObjectReleasesTheAttacks) {
  Ring ring(21);
  ring.ai->SetEnabled(false);
  ring.SetDistances(1.4f, 1.4f);
  ring.ai->RandomAttack = 1;
  ring.ai->CombatAI();
  ASSERT_TRUE(ring.ai->NoMoreAttack);
  ring.p2.go->SetActive(false);  // the knock-down hides the fighter
  ring.Run(0.1f);
  ring.p2.go->SetActive(true);
  ring.ai->SetEnabled(true);
  EXPECT_FALSE(ring.ai->NoMoreAttack);
}

// ---- specials ----

TEST(AICombat, SpecialPunchesAreRationedByLandedHits) {
  // A special punch needs at least five landed punches or kicks for each special already thrown.
  // With 2 thrown the need is 10: 9 is too few, while 10 punches or 5 punches and 5 kicks will do.
  // With 3 thrown, 14 falls short of 15, and with none thrown nothing is needed.
  struct Case {
    int thrown, punches, kicks;
    bool throws;
  };
  const Case cases[] = {{2, 9, 0, false}, {2, 10, 0, true}, {2, 5, 5, true}, {0, 0, 0, true}, {3, 14, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.thrown << " thrown, " << c.punches << "+" << c.kicks << " landed");
    Ring ring(2);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.0f, 1.0f);
    ring.ai->SuperPunchesF = {110};
    ring.ai->superHitCounter = 9;
    ring.ai->SuperPunchesCounter2 = c.thrown;
    ring.p2.input->TotalPunches = c.punches;
    ring.p2.input->TotalKicks = c.kicks;
    ring.ai->RandomSuperHit();
    if (c.throws) {
      EXPECT_EQ(110, ring.AiAttack());
      EXPECT_EQ(c.thrown + 1, ring.ai->SuperPunchesCounter2);
      EXPECT_EQ(0, ring.ai->superHitCounter);
    } else {
      // A refused special leaves the count of thrown specials alone, so the next attempt faces the
      // same requirement.
      EXPECT_EQ(1, ring.AiAttack());  // a jab with its follow-up instead
      EXPECT_TRUE(ring.ai->NoMoreAttack);
      EXPECT_EQ(c.thrown, ring.ai->SuperPunchesCounter2);
    }
  }
}

// The punch counts landed punches and kicks, the combination landed punches and the combinations
// it has thrown; both against the specials thrown so far.
TEST(AICombat, EachSpecialIsRationedByItsOwnCount) {
  // With 2 specials thrown the need is 10 for both kinds. Five punches and five kicks are enough
  // for the punch but count as 5 for the combination; five punches and five earlier combinations
  // are enough for the combination but count as 5 for the punch.
  struct Case {
    bool combination;
    int punches, kicks, combinationsThrown;
    bool throws;
  };
  const Case cases[] = {{false, 5, 5, 0, true}, {true, 5, 5, 0, false}, {true, 5, 0, 5, true}, {false, 5, 0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.combination ? "combination, " : "punch, ") << c.punches << " punches, "
                                    << c.kicks << " kicks, " << c.combinationsThrown << " combinations");
    Ring ring(2);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.0f, 1.0f);
    ring.ai->SuperPunchesF = {110};
    ring.ai->SuperKicksF = {20};
    ring.ai->SuperPunchesCounter2 = 2;
    ring.ai->counterinty = c.combinationsThrown;
    ring.p2.input->TotalPunches = c.punches;
    ring.p2.input->TotalKicks = c.kicks;
    c.combination ? ring.ai->RandomSuperKick() : ring.ai->RandomSuperHit();
    EXPECT_EQ(ring.AiAttack(), c.throws ? (c.combination ? 20 : 110) : 1);
    // Both kinds add to the shared count of thrown specials, so a combination also makes the next
    // special punch harder to earn. The combination count grows only when a combination was really
    // thrown.
    EXPECT_EQ(ring.ai->SuperPunchesCounter2, c.throws ? 3 : 2);
    EXPECT_EQ(ring.ai->counterinty, c.combinationsThrown + (c.throws && c.combination ? 1 : 0));
  }
}

// The two lists keep separate positions. Three throws from a list of two and four from a list of
// three both leave the position at 1, while the shared total reaches 3 + 4 = 7. The 100 landed
// punches cover the largest need, 5 times 6, before the seventh throw.
TEST(AICombat, SpecialListsAreThrownInOrderAndWrap) {
  Ring ring(2);
  ring.ai->SetEnabled(false);
  ring.p2.input->TotalPunches = 100;
  ring.ai->SuperPunchesF = {100, 104};
  ring.ai->SuperKicksF = {13, 14, 15};
  std::vector<int> punches, combos;
  for (int i = 0; i < 3; ++i) {
    ring.ai->RandomSuperHit();
    punches.push_back(ring.AiAttack());
  }
  for (int i = 0; i < 4; ++i) {
    ring.ai->RandomSuperKick();
    combos.push_back(ring.AiAttack());
  }
  EXPECT_EQ((std::vector<int>{100, 104, 100}), punches);
  EXPECT_EQ((std::vector<int>{13, 14, 15, 13}), combos);
  EXPECT_EQ(1, ring.ai->SuperPunchesCounter);
  EXPECT_EQ(1, ring.ai->SuperKicksCounter);
  EXPECT_EQ(7, ring.ai->SuperPunchesCounter2);
  EXPECT_EQ(4, ring.ai->counterinty);
}

// Each value is first set to what the throw must change, so a reset that did not happen would
// show. No special has been thrown yet, so no landed punches are needed.
TEST(AICombat, SpecialCombinationStartsTheComboBookkeeping) {
  Ring ring(2);
  ring.ai->SetEnabled(false);
  ring.ai->SuperKicksF = {20};
  ring.ai->superComboCounter = 13;
  ring.p2.input->ComboThroughCounter = 4;
  ring.p2.anim->SetBool("BlockUp", true);
  ring.ai->BlockTimer = 2;
  ring.ai->RandomSuperKick();
  EXPECT_EQ(20, ring.AiAttack());
  EXPECT_EQ(0, ring.p2.input->ComboThroughCounter);
  EXPECT_TRUE(ring.p2.input->ComboBool);
  EXPECT_TRUE(ring.p2.input->ComboMissedBool);
  EXPECT_EQ(0, ring.ai->superComboCounter);
  EXPECT_FALSE(ring.AiGuard());
  EXPECT_EQ(0, ring.ai->BlockTimer);
}

// Offline, 5 specials thrown would need 25 landed hits; here there are none and both specials
// still go out. The punch raises the shared count from 5 to 6, but the online combination leaves
// both counts as they were.
TEST(AICombat, OnlineSpecialsAreNotRationed) {
  Ring ring(2);
  ring.ai->SetEnabled(false);
  ring.ai->SuperPunchesF = {106};
  ring.ai->SuperKicksF = {22};
  ring.ai->SuperPunchesCounter2 = 5;  // no landed hits at all
  ring.ai->RandomSuperSpecial_Multiplayer();
  EXPECT_EQ(106, ring.AiAttack());
  EXPECT_EQ(6, ring.ai->SuperPunchesCounter2);
  ring.ai->RandomSuperCombo_Multiplayer();
  EXPECT_EQ(22, ring.AiAttack());
  EXPECT_EQ(6, ring.ai->SuperPunchesCounter2);
  EXPECT_EQ(0, ring.ai->counterinty);
}

// The 100 landed punches rule out rationing as the cause, so the jab can only come from the empty
// list. Nothing is added to the count, because no special was thrown.
TEST(AICombat, EmptySpecialListsFallBackToAJabCombination) {
  using Op = void (mma::AICombat::*)();
  const Op ops[] = {&mma::AICombat::RandomSuperHit, &mma::AICombat::RandomSuperKick,
                    &mma::AICombat::RandomSuperSpecial_Multiplayer, &mma::AICombat::RandomSuperCombo_Multiplayer};
  for (Op op : ops) {
    Ring ring(2);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.0f, 1.0f);
    ring.p2.input->TotalPunches = 100;
    (ring.ai->*op)();
    EXPECT_EQ(1, ring.AiAttack());
    EXPECT_TRUE(ring.ai->NoMoreAttack);
    EXPECT_EQ(0, ring.ai->SuperPunchesCounter2);
  }
}

// Both special routines would be free to throw here, with full lists and no specials thrown so
// far. The flag stops them, their fallback jab and a direct jab, and nothing is counted.
TEST(AICombat, NoSpecialsWhileAttacksAreOff) {
  Ring ring(2);
  ring.ai->SetEnabled(false);
  ring.ai->SuperPunchesF = {100};
  ring.ai->SuperKicksF = {13};
  ring.ai->NoAttacksAIBool2 = true;
  ring.ai->RandomSuperHit();
  ring.ai->RandomSuperKick();
  ring.ai->TapJabHead();
  EXPECT_EQ(0, ring.AiAttack());
  EXPECT_EQ(0, ring.ai->SuperPunchesCounter2);
}

// ---- counters, dodges and guards ----

TEST(AICombat, OfflineCounterAfterAHit) {
  // Preset 19 asks for a special punch and 20 for a combination. A block chance of 100 makes the
  // guard certain wherever the routine tries it, so the cases that expect no guard show that it
  // was not even tried.
  struct Case {
    const char* what;
    int preset, punches;
    bool noCounter, ground;
    int attack;  // expected "Attack" afterwards
    bool guard;  // expected guard afterwards
  };
  const Case cases[] = {
      {"special punch", 19, 10, false, false, 101, false},
      {"special combination", 20, 10, false, false, 16, false},
      {"too few landed punches: guard", 19, 4, false, false, 0, true},
      {"no counters", 19, 10, true, false, 0, false},
      {"on the ground", 20, 10, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(4);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.0f, 1.0f);
    ring.ai->SuperPunchesF = {101};
    ring.ai->SuperKicksF = {16};
    ring.ai->Blockchance = 100;
    ring.ai->CanBlockAgain = true;
    ring.ai->noCounterAttacks = c.noCounter;
    ring.ai->GroundBool2 = c.ground;
    ring.p2.input->TotalPunches = c.punches;
    ring.ai->RandomAttack = c.preset;
    ring.ai->CombatAI_Counter2();
    EXPECT_EQ(c.attack, ring.AiAttack());
    EXPECT_EQ(c.guard, ring.AiGuard());
  }
}

// Preset 18 is a dodge for the online counter but is unknown to the offline one, which logs it and
// leaves "Attack" at 0.
TEST(AICombat, OfflineCounterLogsAnUnhandledPreset) {
  Ring ring(4);
  ring.ai->SetEnabled(false);
  LogCapture log;
  ring.ai->RandomAttack = 18;
  ring.ai->CombatAI_Counter2();
  EXPECT_EQ(1, log.Count("Incorrect intelligence level."));
  EXPECT_EQ(0, ring.AiAttack());
}

// The presets mean something else online: 19 is a single jab, or a special when one is due, 20 a
// jab combination and 18 a dodge. One ring serves all of them, so the order of the steps matters.
TEST(AICombat, OnlineCounter) {
  Ring ring(4);
  ring.ai->SetEnabled(false);
  ring.SetDistances(1.0f, 1.0f);
  ring.ai->RandomAttack = 19;
  ring.ai->Better_AICOUNTER();
  EXPECT_EQ(1, ring.AiAttack());
  EXPECT_FALSE(ring.ai->NoMoreAttack);

  ring.ai->RandomAttack = 20;
  ring.ai->Better_AICOUNTER();
  EXPECT_TRUE(ring.ai->NoMoreAttack);  // the combination routine runs
  // Lets the combination finish, so that its later strikes cannot overwrite the special checked
  // next.
  ring.Run(1.2f);

  ring.ai->SuperPunchesF = {105};
  ring.ai->superHitCounter = 9;
  ring.ai->RandomAttack = 19;
  ring.ai->Better_AICOUNTER();
  EXPECT_EQ(105, ring.AiAttack());

  ring.ai->RandomAttack = 18;
  ring.ai->Better_AICOUNTER();
  EXPECT_EQ(0, ring.AiAttack());
  EXPECT_TRUE(ring.p2.input->SuccesfullDodge);
  const int triggers =
      ring.p2.anim->GetBool("Dodge1") + ring.p2.anim->GetBool("Dodge2") + ring.p2.anim->GetBool("Dodge3");
  // The dodge is picked at random, so the test asks for exactly one of the three triggers and not
  // for a certain one.
  EXPECT_EQ(1, triggers);
}

// A player attack numbered 12 can be dodged and 13 cannot. The opponent's own attack of 5 shows
// the difference: a refused dodge leaves it running, an accepted one cancels it.
TEST(AICombat, DodgeOnlyAgainstBasicStrikes) {
  Ring ring(4);
  ring.ai->SetEnabled(false);
  ring.p2.anim->SetInteger("Attack", 5);
  ring.p1.anim->SetInteger("Attack", 13);
  ring.ai->AI_Dodge(2);
  EXPECT_FALSE(ring.p2.input->SuccesfullDodge);
  EXPECT_EQ(5, ring.AiAttack());
  EXPECT_FALSE(ring.p2.anim->GetBool("Dodge2"));

  ring.p1.anim->SetInteger("Attack", 12);
  ring.ai->AI_Dodge(2);
  EXPECT_TRUE(ring.p2.anim->GetBool("Dodge2"));
  EXPECT_EQ(0, ring.AiAttack());

  // Out of range: a dodge without a trigger.
  ring.p2.input->SuccesfullDodge = false;
  ring.ai->AI_Dodge(7);
  EXPECT_TRUE(ring.p2.input->SuccesfullDodge);
}

TEST(AICombat, RandomBlockChanceIsTheRoundedUpPercentage) {
  struct Case {
    float chance, expected;
  };
  // A chance of 35.5 counts as 36 percent, which is 1440 raised guards expected in 4000 tries.
  const Case cases[] = {{0, 0}, {35, 0.35f}, {35.5f, 0.36f}, {100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    Ring ring(9);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.5f, 1.5f);
    ring.ai->Blockchance = c.chance;
    const int n = 4000;
    int raised = 0;
    for (int i = 0; i < n; ++i) {
      // Both values are restored before each try, so each draw starts with the guard down and the
      // fighter ready to raise it.
      ring.p2.anim->SetBool("BlockUp", false);
      ring.ai->CanBlockAgain = true;
      ring.ai->RandomBlock();
      raised += ring.AiGuard();
    }
    // The spread of a repeated yes-or-no draw. At chances of 0 and 100 it is zero, and the added 1
    // leaves a margin of five counts there.
    const double sigma = std::sqrt(n * c.expected * (1 - c.expected)) + 1;
    EXPECT_NEAR(c.expected * n, raised, 5 * sigma);
  }
}

TEST(AICombat, RandomBlockNeedsReadinessReachAndAFreeFighter) {
  struct Case {
    const char* what;
    void (*set)(Ring&);
  };
  // Each case spoils one condition of a setup that would otherwise raise the guard for certain.
  // The distance limit lies between 2.6, which is accepted below, and 2.65.
  const Case cases[] = {
      {"not ready", [](Ring& r) { r.ai->CanBlockAgain = false; }},
      {"too far", [](Ring& r) { r.SetDistances(2.65f, 2.65f); }},
      {"critical", [](Ring& r) { r.p2.anim->SetBool("Injured", true); }},
      {"attacking", [](Ring& r) { r.p2.anim->SetInteger("Attack", 3); }},
      {"grappling", [](Ring& r) { r.p2.anim->Play("ClinchAttacker", 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(9);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.5f, 1.5f);
    ring.ai->Blockchance = 100;
    ring.ai->CanBlockAgain = true;
    c.set(ring);
    ring.ai->RandomBlock();
    EXPECT_FALSE(ring.AiGuard());
  }
  Ring ring(9);
  ring.ai->SetEnabled(false);
  ring.SetDistances(2.6f, 2.6f);
  ring.ai->Blockchance = 100;
  ring.ai->CanBlockAgain = true;
  // The two counters start above zero to show that raising the guard clears both.
  ring.p2.health->BlockCounter2 = 3;
  ring.ai->BlockTimer = 1;
  ring.ai->RandomBlock();
  EXPECT_TRUE(ring.AiGuard());
  EXPECT_FLOAT_EQ(0.85f, ring.p2.anim->GetLayerWeight(4));
  EXPECT_EQ(0, ring.p2.health->BlockCounter2);
  EXPECT_EQ(0, ring.ai->BlockTimer);
}

// The guard holds 3 s against a busy player, then the next one is 2.75 s away at the earliest.
TEST(AICombat, GuardLastsThreeSecondsThenWaitsToBeReady) {
  Ring ring(9);
  ring.move->SetEnabled(false);
  // The energy of 90 set next matters too: at 100 the guard would drop at once.
  ring.SetDistances(2.2f, 1.5f);  // no attack range, close enough to guard
  ring.p2.health->energy = 90;
  ring.ai->Blockchance = 100;
  ring.ai->CanBlockAgain = true;
  ring.ai->RandomBlock();
  ASSERT_TRUE(ring.AiGuard());
  int frame = 0, droppedAt = -1, raisedAgainAt = -1;
  while (frame < 10 * 60 && raisedAgainAt < 0) {
    ring.world.Step(kFrame);
    ++frame;
    // The drop has to be noticed before RandomBlock is called again, since that call may raise the
    // guard within the same frame and hide it.
    if (droppedAt < 0 && !ring.AiGuard()) droppedAt = frame;
    // With a chance of 100 the guard returns on the first frame on which the fighter is ready, so
    // the gap measured is the waiting time itself.
    ring.ai->RandomBlock();  // the player's strikes keep asking
    if (droppedAt > 0 && frame > droppedAt && ring.AiGuard()) raisedAgainAt = frame;
  }
  ASSERT_GT(droppedAt, 0);
  EXPECT_NEAR(3.0f, droppedAt * kFrame, 1.01f * kFrame);
  ASSERT_GT(raisedAgainAt, 0);
  EXPECT_GE((raisedAgainAt - droppedAt) * kFrame, 2.75f);
  // Two frames of margin here, because the drop and the new guard are each rounded to a frame of
  // their own.
  EXPECT_NEAR(2.75f, (raisedAgainAt - droppedAt) * kFrame, 2.01f * kFrame);
}

TEST(AICombat, GuardDropsAtOnce) {
  struct Case {
    const char* what;
    void (*set)(Ring&);
  };
  const Case cases[] = {
      {"player guards", [](Ring& r) { r.p1.anim->SetBool("BlockUp", true); }},
      {"player grapples", [](Ring& r) { r.p1.anim->Play("IdleAttacker", 2); }},
      {"player dazed", [](Ring& r) { r.p1.input->NoPunchesKnockedOn = true; }},
      {"player far", [](Ring& r) { r.SetDistances(2.2f, 1.95f); }},
      {"stamina full", [](Ring& r) { r.p2.health->energy = 100; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(9);
    ring.move->SetEnabled(false);
    ring.SetDistances(2.2f, 1.5f);
    ring.p2.health->energy = 90;
    ring.ai->Blockchance = 100;
    ring.ai->CanBlockAgain = true;
    ring.ai->RandomBlock();
    // Half a second with the guard still up shows that the setup alone does not lower it, so the
    // drop one frame later belongs to the case.
    ring.Run(0.5f);
    ASSERT_TRUE(ring.AiGuard());
    c.set(ring);
    ring.world.Step(kFrame);
    EXPECT_FALSE(ring.AiGuard());
    // Readiness has to be gone as well, or the next strike by the player could bring the guard
    // straight back.
    EXPECT_FALSE(ring.ai->CanBlockAgain);
  }
}

TEST(AICombat, GuardBreakAttackWhenThePlayerCoversUp) {
  Ring ring(9);
  ring.move->SetEnabled(false);
  ring.SetDistances(1.4f, 1.4f);
  ring.p2.health->energy = 90;
  ring.p2.anim->SetBool("BlockUp", true);
  // In mid range a normal attack at aggression 0 comes at 2.05 s. At 1.8 s, plus the one frame
  // stepped, it can only be the earlier attack against a covered player.
  ring.ai->AttackTimer = 1.8f;  // past 1.75 - 0
  ring.p1.anim->SetBool("BlockUp", true);
  ring.world.Step(kFrame);
  EXPECT_FALSE(ring.AiGuard());
  EXPECT_NE(0, ring.AiAttack());
}

// While the opponent is critical and guarding, its timers stand still. An attack timer of 5 is far
// past the 1.95 s needed at this distance, and five seconds are longer than a guard normally
// lasts, yet nothing is thrown and the guard stays up.
TEST(AICombat, CriticalGuardFreezesTheWholeStep) {
  Ring ring(9);
  ring.move->SetEnabled(false);
  ring.SetDistances(1.0f, 1.0f);
  ring.p2.health->energy = 100;  // would drop the guard at once
  ring.p2.anim->SetBool("BlockUp", true);
  ring.p2.anim->SetBool("Injured", true);
  ring.ai->GroundTimerF = 18;
  ring.ai->AttackTimer = 5;
  ring.Run(5);
  EXPECT_TRUE(ring.AiGuard());
  EXPECT_EQ(0, ring.ai->BlockTimer);
  EXPECT_EQ(18, ring.ai->GroundTimerF);
  EXPECT_EQ(0, ring.AiAttack());
}

// With an energy of 40 no attack is allowed, though 2.5 s is longer than the close-range interval.
// Both kinds of opponent step aside; the smarter one also raises its guard and uses up its
// readiness, while notSoSmart leaves the guard down.
TEST(AICombat, LowStaminaDefence) {
  for (bool notSoSmart : {false, true}) {
    SCOPED_TRACE(notSoSmart);
    Ring ring(13);
    ring.move->SetEnabled(false);
    ring.ai->notSoSmart = notSoSmart;
    ring.ai->CanBlockAgain = true;
    ring.ai->canBlockAgainF = -100;  // keeps the readiness where the test puts it
    ring.SetDistances(1.0f, 1.0f);
    ring.p2.health->energy = 40;
    ring.Run(2.5f);
    EXPECT_EQ(0, ring.AiAttack());
    EXPECT_NE(nullptr, ring.move->CurrentStep());  // a sideways step
    EXPECT_EQ(!notSoSmart, ring.AiGuard());
    EXPECT_EQ(notSoSmart, ring.ai->CanBlockAgain);
    EXPECT_EQ(notSoSmart, ring.ai->gotoncebelow20_Energy);
  }
}

// ---- clinch starts ----

TEST(AICombat, ClinchDrawChances) {
  // The chance in percent is rounded up and capped at 45: 20.5 wins 2100 of 10000 draws, and 50,
  // 60 and 70 win no more than 45 does.
  struct Case {
    float ground;
    int wins;  // of 10000 draws
  };
  const Case cases[] = {{0, 0}, {20, 2000}, {45, 4500}, {50, 4500}, {60, 4500}, {70, 4500}, {20.5f, 2100}};
  for (const Case& c : cases) {
    int wins = 0;
    // The draw is passed in as a number, so all 10000 are tried and the wins can be compared
    // exactly.
    for (int a = 0; a < 10000; ++a) wins += mma::ClinchDrawWins(a, c.ground);
    EXPECT_EQ(c.wins, wins) << c.ground;
  }
}

TEST(AICombat, ClinchStartsTheContestFromItsPlace) {
  for (bool knee : {false, true}) {
    SCOPED_TRACE(knee ? "clinch knee" : "clinch");
    Ring ring(6);
    ring.ai->SetEnabled(false);
    ring.Place(1.2f);
    // Moves the player off the line between the fighters, so that the opponent's new place has to
    // be worked out from where the player really stands.
    ring.p1.go->transform().SetPosition({0.5f, 0, -0.6f});
    const eng::Vec3 playerAt = ring.p1.go->transform().position();
    ring.p2.anim->SetBool("BlockUp", true);
    if (knee) ring.ai->NoEventBool = true;  // the knee does not ask
    knee ? ring.ai->Clinch_Knee_Kick() : ring.ai->ClinchFunction();

    EXPECT_TRUE(ring.ai->NoEventBool);
    EXPECT_TRUE(ring.p1.input->NoEventBool);
    EXPECT_TRUE(ring.ai->NoAttacksAIBool2);
    EXPECT_FALSE(ring.move->enabled());
    EXPECT_EQ(-30, ring.ai->GroundTimerF);
    // The two sides get neighbouring numbers, 200 and 201 for the clinch or 202 and 203 for the
    // knee, and have to match for both fighters to play the same contest.
    EXPECT_EQ(knee ? 202 : 200, ring.p2.anim->GetInteger("SubmissionInt"));
    EXPECT_EQ(knee ? 203 : 201, ring.p1.anim->GetInteger("SubmissionInt"));
    EXPECT_FALSE(ring.AiGuard());
    for (const ai_test::Fighter* f : {&ring.p1, &ring.p2}) {
      EXPECT_TRUE(f->go->GetComponent<eng::CapsuleCollider>()->isTrigger);
      EXPECT_TRUE(f->go->GetComponent<eng::Rigidbody>()->isKinematic);
    }
    const eng::Vec3 aiAt = ring.p2.go->transform().position();
    // The opponent is the one that moves, to 0.8 from the player or 0.95 for the knee; the player
    // stays in place.
    EXPECT_NEAR(knee ? 0.95f : 0.8f, eng::Distance(aiAt, playerAt), 1e-4f);
    EXPECT_NEAR(0, eng::Distance(playerAt, ring.p1.go->transform().position()), 1e-4f);
  }
}

// A distance of 1.0 is within reach, so the single change in each case is what refuses the clinch.
// The test reads NoAttacksAIBool2 and not NoEventBool, because the last case sets NoEventBool
// itself.
TEST(AICombat, ClinchRefused) {
  struct Case {
    const char* what;
    void (*set)(Ring&);
  };
  const Case cases[] = {
      {"too close", [](Ring& r) { r.SetDistances(0.35f, 0.35f); }},
      {"too far", [](Ring& r) { r.SetDistances(1.5f, 1.5f); }},
      {"not both in the centre", [](Ring& r) { r.mid->PlayersInTheRing = 1; }},
      {"an event runs", [](Ring& r) { r.ai->NoEventBool = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(6);
    ring.ai->SetEnabled(false);
    ring.SetDistances(1.0f, 1.0f);
    c.set(ring);
    ring.ai->ClinchFunction();
    EXPECT_FALSE(ring.ai->NoAttacksAIBool2);
    EXPECT_EQ(0, ring.p2.anim->GetInteger("SubmissionInt"));
  }
}

// The clinch check draws once both fighters are set, and then only after more than 60 / GroundFighterInt
// landed punches.
TEST(AICombat, ClinchCheckNeedsLandedPunches) {
  // The limit is strict: with 1 the opponent needs 61 landed punches, with 2 it needs 31. A value
  // of 0 means no clinch however many land.
  struct Case {
    int groundFighter, punches;
    bool draws;
  };
  const Case cases[] = {{1, 60, false}, {1, 61, true}, {2, 30, false}, {2, 31, true}, {0, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groundFighter << " / " << c.punches);
    Ring ring(6);
    ring.move->SetEnabled(false);
    ring.SetDistances(2.2f, 1.0f);
    ring.ai->GroundFighterInt = c.groundFighter;
    ring.p2.input->TotalPunches = c.punches;
    // The check comes due once the timer passes 19, so a single step is enough. The timer at -30
    // afterwards is the sign that a draw took place, whether it was won or lost.
    ring.ai->GroundTimerF = 19;
    ring.world.Step(kFrame);
    EXPECT_EQ(c.draws, ring.ai->GroundTimerF == -30);
  }
}

// The timer gains 5 a second and is due at 19: from 0 that takes 3.8 s, and from the -30 left by a
// draw it takes 49 / 5 = 9.8 s.
TEST(AICombat, ClinchCheckRhythm) {
  Ring ring(6);
  ring.move->SetEnabled(false);
  ring.SetDistances(2.2f, 1.0f);
  ring.ai->GroundFighterInt = 2;
  ring.p2.input->TotalPunches = 31;
  ring.ai->GroundTimerF = 0;
  const int first = ring.RunUntil([&] { return ring.ai->GroundTimerF == -30; }, 10);
  EXPECT_NEAR(3.8f, first * kFrame, 1.01f * kFrame);
  const int second = ring.RunUntil([&] { return ring.ai->GroundTimerF == -30; }, 20);
  EXPECT_NEAR(9.8f, second * kFrame, 1.01f * kFrame);
}

TEST(AICombat, ClinchesPerRoundAndPerFight) {
  for (int allowed : {1, 2}) {
    SCOPED_TRACE(allowed);
    Ring ring(17);
    ring.move->SetEnabled(false);
    ring.SetDistances(2.2f, 1.0f);
    ring.ai->GroundFighterInt = allowed;
    ring.ai->RandomGroundF = 70;
    // The player must own "CD" for a clinch to start; the next test shows that other entries do
    // not count.
    ring.p1.health->SpecialGenerationList = {"SP", "CD"};
    ring.p2.input->TotalPunches = 61;
    int rounds = 0;
    // A setting of 70 is capped at 45 percent, so 400 draws give ample chances to go past the
    // allowed number if the limit did not hold.
    for (int attempt = 0; attempt < 400; ++attempt) {
      ring.ai->GroundTimerF = 19.5f;
      ring.world.Step(kFrame);
      EXPECT_LE(ring.ai->NoTMoreThenOneClinchEvent2, 1);
      if (ring.ai->NoEventBool) {  // a clinch started: the round ends, the next begins
        // Clears by hand what a clinch leaves set, including the count for the round. ClinchTwice2
        // is left alone because it counts over the whole fight, and it is what stops further
        // clinches.
        ring.ai->NoEventBool = false;
        ring.ai->NoAttacksAIBool2 = false;
        ring.ai->NoTMoreThenOneClinchEvent2 = 0;
        ++rounds;
      }
    }
    EXPECT_EQ(allowed, ring.ai->ClinchTwice2);
    EXPECT_EQ(allowed, rounds);
  }
}

TEST(AICombat, NoClinchWithoutThePlayersClinchMoveOrNearTheEnd) {
  // Variant 0 gives the player a list without "CD". Variant 1 has the move but sets
  // NotCloseToTheEndOfTheRound, and true is the value that stops the clinch.
  for (int variant = 0; variant < 2; ++variant) {
    Ring ring(17);
    ring.move->SetEnabled(false);
    ring.SetDistances(2.2f, 1.0f);
    ring.ai->GroundFighterInt = 2;
    ring.ai->RandomGroundF = 70;
    ring.p2.input->TotalPunches = 61;
    if (variant == 0) {
      ring.p1.health->SpecialGenerationList = {"SP", "SC"};
    } else {
      ring.p1.health->SpecialGenerationList = {"CD"};
      ring.ai->NotCloseToTheEndOfTheRound = true;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      ring.ai->GroundTimerF = 19.5f;
      ring.world.Step(kFrame);
    }
    EXPECT_EQ(0, ring.ai->ClinchTwice2);
  }
}

// ---- ground ----

TEST(AICombat, GroundActionsFromTopAndBottom) {
  struct Case {
    const char* what;
    bool top;
    int choice, punches;
    const char* playerState;
    int punchesAfter, topCounterAfter;
  };
  // The count must exceed the 7 needed, so 8 acts and 7 does not. Acting sets it back to 0. From
  // below, it takes choice 2 and a player in the "IdleAttacker" state. The guard goes down in all
  // six cases, even when nothing else happens.
  const Case cases[] = {
      {"top hammer", true, 1, 8, "IdleDefender", 0, 1},
      {"top elbow", true, 2, 8, "IdleDefender", 0, 1},
      {"top, not due", true, 1, 7, "IdleDefender", 7, 0},
      {"bottom clinch", false, 2, 8, "IdleAttacker", 0, 0},
      {"bottom, top fighter busy", false, 2, 8, "IdleDefender", 8, 0},
      {"bottom, choice 1", false, 1, 8, "IdleAttacker", 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring ring(8);
    ring.ai->SetEnabled(false);
    ring.ai->neededSpecialPunches = 7;
    ring.ai->GroundBool2 = true;
    ring.ai->AI_IsON_TOP_Ground_Bool = c.top;
    ring.ai->SpecialAttackPunches = c.punches;
    ring.ai->RandomAttack = c.choice;
    ring.p1.anim->Play(c.playerState, 2);
    ring.p2.anim->SetBool("BlockUp", true);
    ring.ai->ON_GroundAI();
    EXPECT_EQ(c.punchesAfter, ring.ai->SpecialAttackPunches);
    EXPECT_EQ(c.topCounterAfter, ring.ai->Submission_ON_TopCounter);
    EXPECT_FALSE(ring.AiGuard());
  }
}

TEST(AICombat, GroundPauseAfterThreeTopSpecials) {
  Ring ring(8);
  ring.move->SetEnabled(false);
  ring.ai->neededSpecialPunches = 5;
  ring.ai->GroundBool2 = true;
  ring.ai->AI_IsON_TOP_Ground_Bool = true;
  ring.p1.anim->Play("RightPunchDefender", 2);
  ring.ai->SpecialAttackPunches = 6;
  int actions = 0;
  const int first = ring.RunUntil(
      [&] {
        // A count of 0 means a special was just used. Refilling it makes the next one due again,
        // so the run goes on until the third special sets the pause.
        if (ring.ai->SpecialAttackPunches == 0) {
          ++actions;
          ring.ai->SpecialAttackPunches = 6;
        }
        return ring.ai->DeactivateGroundForNow;
      },
      5);
  ASSERT_GT(first, 0);
  EXPECT_EQ(3, actions);
  EXPECT_EQ(0, ring.ai->Submission_ON_TopCounter);
  EXPECT_EQ(-3, ring.ai->AttackTimer);
  // Each special waits 0.45 s and starts on the frame after, so three take about 1.4 s.
  EXPECT_NEAR(3 * (0.45f + kFrame), first * kFrame, 3.01f * kFrame);
  ring.Run(2);
  EXPECT_EQ(-3, ring.ai->AttackTimer);  // nothing runs until the next takedown clears the flag
  ring.ai->DeactivateGroundForNow = false;
  const int resumed = ring.RunUntil([&] { return ring.ai->SpecialAttackPunches == 0; }, 5);
  // The timer resumes from -3 and has to reach 0.45, which makes 3.45 s.
  EXPECT_NEAR(3.45f, resumed * kFrame, 1.01f * kFrame);
}

TEST(AICombat, GroundLogsAnUnhandledChoice) {
  Ring ring(8);
  ring.ai->SetEnabled(false);
  LogCapture log;
  ring.ai->GroundBool2 = true;
  ring.ai->RandomAttack = 3;
  ring.ai->ON_GroundAI();
  EXPECT_EQ(1, log.Count("Incorrect intelligence level."));
}

// ---- whole fights on a small scene ----

class AIFight {
 public:
  // Builds the fighters 3 units apart and wires by hand the references that the combat and
  // footwork components use. The world is declared before the scene because the scene is made from
  // it, and members are initialised in that order.
  explicit AIFight(std::uint64_t seed) : world(seed), s(fightfix::MakeScene(world, 3.0f)) {
    fightfix::Fighter* fighters[] = {&s.p1, &s.p2};
    for (int i = 0; i < 2; ++i) {
      auto* look = fighters[i]->root->AddComponent<mma::LookAtScript>();
      look->OtherOpponent = fighters[1 - i]->root;
      look->PlayerAnimator = fighters[i]->anim;
      look->TimerFloat = 2;
      fighters[i]->input->LookAtScript = look;
      looks[i] = look;
    }
    mid = world.CreateObject("RingCenter")->AddComponent<mma::MidPosition>();
    // A clinch is refused unless both fighters count as being in the centre, so the number is set
    // here directly.
    mid->PlayersInTheRing = 2;
    eng::GameObject* middle = world.CreateObject("RingMiddle");
    middle->transform().SetPosition({0, 0, 1.5f});

    ai = s.p2.root->AddComponent<mma::AICombat>();
    move = s.p2.root->AddComponent<mma::AIMovement>();
    ai->AI_Animator = s.p2.anim;
    ai->Player1Animator = s.p1.anim;
    ai->AIMovement = move;
    ai->ControllerPlayer1 = s.controller;
    ai->touchscript = s.touch;
    ai->MidPositionScript = mid;
    ai->playerLookAtScript = looks[0];
    ai->Blockchance = 35;
    ai->MoreAgressivF = 0.35f;
    ai->SuperPunchesF = {104, 105};
    ai->SuperKicksF = {15};
    ai->RandomGroundF = 20;
    ai->GroundFighterInt = 2;
    ai->neededSpecialPunches = 5;
    move->AI_AnimC = s.p2.anim;
    move->OtherPlayer = s.p1.root;
    move->RingMiddle = middle;
    // Both fighters' input scripts point to the same combat component, the one on the second
    // fighter.
    s.p1.input->AI_CombatScript = ai;
    s.p2.input->AI_CombatScript = ai;
    for (fightfix::Fighter* f : fighters) {
      f->anim->SetFloat("Speed", 1);
      f->anim->SetFloat("MovementSpeed", 1);
    }
  }

  float Distance() const { return eng::Distance(s.p1.root->transform().position(), s.p2.root->transform().position()); }

  eng::World world;
  fightfix::Scene s;
  mma::LookAtScript* looks[2] = {};
  mma::MidPosition* mid = nullptr;
  mma::AICombat* ai = nullptr;
  mma::AIMovement* move = nullptr;
};

// The scripted player: walks in at 1 unit per second while the opponent is out of reach and jabs
// every 50 frames in reach.
void Barrage(AIFight& f, int frame) {
  eng::Transform& player = f.s.p1.root->transform();
  const eng::Vec3 toOpponent = f.s.p2.root->transform().position() - player.position();
  if (f.Distance() > 1.1f) player.SetPosition(player.position() + toOpponent.Normalized() * kFrame);
  // The distance is measured again after the step forward. Between 1.1 and 1.9 the player walks
  // and jabs at once; at frame 0 the fighters are still 3 apart, so no jab is thrown.
  if (frame % 50 == 0 && f.Distance() < 1.9f) f.s.controller->TapJabHead();
}

// One minute at 60 steps a second with no player input. The lowest life is recorded along the way,
// because the value at the end need not be the lowest. The log capture exists before the fight, so
// it also sees lines from the setup.
TEST(AICombatFight, WithoutInputTheOpponentWalksInAndWinsOnDamage) {
  LogCapture log;
  AIFight f(1);
  float closest = f.Distance();
  float lowestLife = f.s.p1.health->StartLife;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    f.world.Step(kFrame);
    closest = std::min(closest, f.Distance());
    lowestLife = std::min(lowestLife, f.s.p1.health->life);
  }
  EXPECT_EQ(1, log.Count("Opponent footwork: BigStepForward (far"));
  EXPECT_LT(closest, 1.65f);
  EXPECT_GT(log.Count("Opponent follows up"), 3);
  EXPECT_GT(log.Count("Opponent finishes the combination"), 3);
  // Knock-downs end fights elsewhere; here the damage shows as the player's life going down.
  EXPECT_LT(lowestLife, 0.5f * f.s.p1.health->StartLife);
  EXPECT_LT(f.s.p1.health->life, f.s.p2.health->life);
  EXPECT_EQ(f.s.p2.health->StartLife, f.s.p2.health->life);
  // A dozen landed blows knock the idle player out.
  EXPECT_GT(f.s.p2.input->TotalPunches, 10);
}

TEST(AICombatFight, AgainstABarrageTheOpponentGuardsAndCounters) {
  LogCapture log;
  AIFight f(1);
  // The values below are set after one step, so they come after anything the components do when
  // they start.
  f.world.Step(kFrame);
  // With too few landed punches the offline counter ends in a guard instead of a special.
  f.s.p2.input->TotalPunches = 5;  // it has landed a few before the player opens up
  f.ai->MoreAgressivF = -0.75f;    // a patient, defensive opponent
  f.ai->Blockchance = 100;
  int guardFrames = 0, dodgeFrames = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Barrage(f, frame);
    f.world.Step(kFrame);
    guardFrames += f.s.p2.anim->GetBool("BlockUp");
    dodgeFrames += f.s.p2.input->SuccesfullDodge;
  }
  EXPECT_GT(guardFrames + dodgeFrames, 0);
  EXPECT_GT(log.Count("Opponent counters with a special"), 0);
  EXPECT_GT(f.ai->SuperPunchesCounter2, 0);
  EXPECT_LT(f.s.p1.health->life, f.s.p1.health->StartLife);
}

TEST(AICombatFight, OnlineOpponentDodgesAndCountersTheBarrage) {
  LogCapture log;
  AIFight f(2);
  f.ai->MultiplayerBool = true;
  f.s.p2.health->Multiplayerbool = true;
  // The online flag has to be set on the combat and the health component alike.
  f.s.p2.health->counterat = 1;
  for (int frame = 0; frame < 40 * 60; ++frame) {
    Barrage(f, frame);
    f.world.Step(kFrame);
  }
  EXPECT_GT(log.Count("Opponent dodges"), 0);
  EXPECT_GT(log.Count("Opponent counters with"), 0);
}

// The same seed and input give the same fight, line for line and frame for frame.
TEST(AICombatFight, AMinuteOfFightRepeatsExactly) {
  auto run = [](std::uint64_t seed) {
    std::vector<eng::LogLine> lines;
    const int id = eng::Log::AddListener([&](const eng::LogLine& l) { lines.push_back(l); });
    {
      AIFight f(seed);
      for (int frame = 0; frame < 60 * 60; ++frame) {
        Barrage(f, frame);
        f.world.Step(kFrame);
      }
    }
    eng::Log::RemoveListener(id);
    return lines;
  };
  const std::vector<eng::LogLine> a = run(5), b = run(5);
  // Guards against two nearly empty logs that would match without proving anything.
  ASSERT_GT(a.size(), 100u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Times are compared for exact equality, since the same steps have to give the same
    // floating-point values.
    ASSERT_EQ(a[i].time, b[i].time) << i;
    ASSERT_EQ(a[i].text, b[i].text) << i;
  }
  const std::vector<eng::LogLine> c = run(6);
  // A different length already counts as a difference and skips the loop, so the index stays
  // within both lists. This run shows that the seed really has an influence on the fight.
  bool differs = c.size() != a.size();
  for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].text != c[i].text;
  EXPECT_TRUE(differs);
}

// What the opponent finds by itself at start is reported once when it is not there; authored
// references (its animator, its footwork) are taken as they are.
TEST(AICombatWiring, WhatItFindsAtStartWarnsOnceWhenMissing) {
  eng::World world;
  testsupport::WarningLog log;
  eng::GameObject* o = world.CreateObject("Player2");
  // These two components are present on the object, so the expected lines do not name them.
  o->AddComponent<mma::InputScript>();
  o->AddComponent<mma::HealthScript>();
  auto* ai = o->AddComponent<mma::AICombat>();
  // This object has an animator but no HealthScript, which gives the third warning.
  ai->Player1Animator = world.CreateObject("Player1")->AddComponent<eng::Animator>();
  world.Step(kFrame);
  // The second step would add a repeated warning if the search were reported more than once.
  world.Step(kFrame);
  EXPECT_EQ(ai->AI_Animator, nullptr);
  EXPECT_EQ(ai->AIMovement, nullptr);
  const std::string prefix = "Missing reference in objects made in code: object Player2, field AICombat.";
  // The whole list is compared, so the order counts, and an extra warning for the empty animator
  // or footwork reference would fail the test.
  EXPECT_EQ(log.lines, (std::vector<std::string>{prefix + "TackleScript: no Tackle found at start",
                                                 prefix + "AI_LoockAtScript: no LookAtScript found at start",
                                                 prefix + "player1HealthScript: no HealthScript found at start"}))
      << log.All();
}

}  // namespace
