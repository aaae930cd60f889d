/*
 * Checks the arithmetic that turns a template fighter into an opponent, without a world or saved
 * data. Inputs carry the template, the mode and its stage into Scale, which returns the fight's
 * stats, an overall factor and the mode flags. Derive takes those stats and that factor on to a
 * total strength, damage, block and defence values, and the total then feeds Difficulty. The
 * online functions work from a tier and drawn numbers instead. The tests share no state, so they
 * can run in any order.
 */
#include "fighters/OpponentScaling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace opponent_scaling;

// Equal stats make sums easy to follow: Even(400) has a sum of 2000, so one stat is a fifth of the
// scaled target.
Stats Even(float v) { return {v, v, v, v, v}; }

// The rows fit 420 + 96 × stage, with 76.8 more at stages 4, 9, 19 and 149. Stage 9 gives 420 +
// 864 + 76.8 = 1360.8. The overall factor is separate from the target and is 1.1 at stages 9, 19
// and 149 here.
TEST(OpponentScaling, CareerTargetsAndTheirOverallFactor) {
  struct Case {
    int stage;
    float target, overall;
  };
  for (const Case c : {Case{0, 420, 1}, Case{4, 880.8f, 1}, Case{9, 1360.8f, 1.1f}, Case{10, 1380, 1},
                       Case{19, 2320.8f, 1.1f}, Case{149, 14800.8f, 1.1f}}) {
    SCOPED_TRACE(c.stage);
    EXPECT_NEAR(CareerTarget(c.stage), c.target, 0.01f);
    EXPECT_FLOAT_EQ(CareerOverall(c.stage), c.overall);
  }
}

// Sets hasMode along with the name. A default Inputs, as in the "no mode entry" case below, stands
// for a save without a mode.
Inputs Mode(const std::string& mode, Stats tpl) {
  Inputs in;
  in.templateStats = tpl;
  in.hasMode = true;
  in.mode = mode;
  return in;
}

TEST(OpponentScaling, EveryModeScalesTheTemplateProportions) {
  // The order is Health, Power, Defense, Speed, Stamina. The uneven values give ratios the scaling
  // must keep: Health to Defense 500 / 100 = 5 and Stamina to Speed 400 / 200 = 2.
  const Stats tpl{500, 300, 100, 200, 400};  // sum 1500
  struct Case {
    const char* name;
    Inputs in;
    float expectedSum;
    float overall;
  };
  Inputs career = Mode("Career", tpl);
  career.careerStage = 9;
  Inputs challenge = Mode("MW_Challenge", tpl);
  challenge.challengeStage = 5;
  // The challenge target grows from the player's total, not from the template's sum of 1500: (5 ×
  // 0.088 + 1.01) × 2000 = 2900.
  challenge.totalStrengthP1 = 2000;
  Inputs tournament = Mode("Rumble_Tournament", tpl);
  tournament.tournamentStage = 2;
  tournament.tournamentStrength = 250;  // integer division: 2
  // With stage and divided strength both 2, the target is (2.2 × 2 + 1.1) × 1000 = 5500.
  tournament.totalStrengthP1 = 1000;
  Inputs quick = Mode("QuickFight", tpl);
  Inputs noMode;
  noMode.templateStats = tpl;
  const Case cases[] = {
      {"career stage 9", career, 1360.8f, 1.1f},
      {"challenge stage 5", challenge, (5 * 0.088f + 1.01f) * 2000, 1},
      {"tournament stage 2", tournament, ((2 + 0.2f) * 2 + 1.1f) * 1000, 1},
      {"quick fight", quick, 1500, 1},
      {"no mode entry", noMode, 1500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scaled s = Scale(c.in);
    EXPECT_NEAR(s.stats.Sum(), c.expectedSum, 0.05f);
    EXPECT_FLOAT_EQ(s.overall, c.overall);
    // The proportions of the template stay.
    EXPECT_NEAR(s.stats.Health / s.stats.Defense, 5.0f, 1e-4f);
    EXPECT_NEAR(s.stats.Stamina / s.stats.Speed, 2.0f, 1e-4f);
  }
}

TEST(OpponentScaling, ModeFlags) {
  EXPECT_TRUE(FlagsOfMode("HW_Challenge").challenge);
  EXPECT_TRUE(FlagsOfMode("LW_Tournament").tournament);
  EXPECT_TRUE(FlagsOfMode("CyberLeague").league);
  EXPECT_TRUE(FlagsOfMode("CyberLeague_PlayOffs").playOffs);
  const ModeFlags none = FlagsOfMode("Career");
  EXPECT_FALSE(none.challenge || none.tournament || none.league || none.playOffs);
}

TEST(OpponentScaling, LeagueTakesTheLeagueStatsAndLegendsOverridesEverything) {
  Inputs league = Mode("CyberLeague_PlayOffs", Even(100));
  league.leagueStats = {900, 800, 700, 600, 500};
  Scaled s = Scale(league);
  EXPECT_FLOAT_EQ(s.stats.Health, 900);
  EXPECT_FLOAT_EQ(s.stats.Speed, 600);
  EXPECT_TRUE(s.flags.playOffs);

  struct Case {
    LegendsTier tier;
    float factor;
  };
  for (const Case c : {Case{LegendsTier::Bronze, 0.5f}, Case{LegendsTier::Silver, 1}, Case{LegendsTier::Gold, 1.5f}}) {
    Inputs in = Mode("Career", Even(400));
    // The stage is set so that the legends tier has something to override. Bronze must give 400 ×
    // 0.5 = 200 per stat, whatever stage 40 would ask for.
    in.careerStage = 40;
    in.legends = c.tier;
    s = Scale(in);
    EXPECT_FLOAT_EQ(s.stats.Power, 400 * c.factor);
    EXPECT_FLOAT_EQ(s.stats.Sum(), 2000 * c.factor);
  }
  // Online the numbers start as the online versus screen's stats.
  Inputs online = Mode("Multiplayer", Even(400));
  online.online = true;
  online.fakeStats = {1, 2, 3, 4, 5};
  s = Scale(online);
  EXPECT_FLOAT_EQ(s.stats.Health, 1);
  EXPECT_FLOAT_EQ(s.stats.Stamina, 5);
}

// Sharing out a target by the template's proportions needs its sum, which is 0 here. A NaN from 0
// / 0 would fail the comparison, so the result has to be a real 0.
TEST(OpponentScaling, TemplateWithoutStatsIsNotDividedByZero) {
  Inputs in = Mode("Career", Even(0));
  in.careerStage = 3;
  const Scaled s = Scale(in);
  EXPECT_FLOAT_EQ(s.stats.Sum(), 0);
}

TEST(OpponentScaling, CareerStageNineOpponentFallsInTheWeakestBand) {
  Inputs in = Mode("Career", Even(400));
  in.careerStage = 9;
  const Scaled s = Scale(in);
  // One fifth of the stage 9 target: 1360.8 × 400 / 2000 = 272.16. The overall factor is not in
  // the stats; it enters in Derive, where 1360.8 × 1.1 = 1496.88.
  EXPECT_NEAR(s.stats.Health, 272.16f, 0.01f);
  const Derived d = Derive(s.stats, s.overall, false);
  EXPECT_NEAR(d.totalStrength, 1496.88f, 0.01f);
  ASSERT_TRUE(d.blockWeakness);
  EXPECT_EQ(*d.blockWeakness, -3);
  EXPECT_FLOAT_EQ(Difficulty(d.totalStrength, false).moreAgressiv, -0.75f);

  in.careerStage = 10;
  const Scaled s10 = Scale(in);
  // Stage 10 has factor 1, so its total of 1380 lies below stage 9's 1496.88 although its target
  // is higher.
  EXPECT_NEAR(Derive(s10.stats, s10.overall, false).totalStrength, 1380, 0.01f);
}

TEST(OpponentScaling, DerivedNumbersBandsAndClamps) {
  struct Case {
    float each;  // every stat
    std::optional<int> band;
    float total;
  };
  // The band is an empty optional for the strong opponents, which differs from a band of 0. The
  // last row sums to 16000 and is held at kStrengthCap.
  for (const Case c : {Case{200, -3, 1000}, Case{400, -2, 2000}, Case{600, -1, 3000}, Case{700, std::nullopt, 3500},
                       Case{3200, std::nullopt, kStrengthCap}}) {
    SCOPED_TRACE(c.each);
    const Derived d = Derive(Even(c.each), 1, false);
    EXPECT_EQ(d.blockWeakness, c.band);
    EXPECT_FLOAT_EQ(d.totalStrength, c.total);
  }
  // Damage factor and block chance come from the unclamped stats.
  const Derived big = Derive(Even(3200), 1, false);
  // q is 1.6, so the bracket is 1.6 + 0.1 + 1.28 = 2.98 and the damage factor about 3.673. The
  // block chance is 88.
  const float q = 3200 / 2000.0f;
  EXPECT_NEAR(big.damageFactor, (q + 0.1f + 3200 * q * 0.5f / 2000) * 0.85f * 1.45f, 1e-4f);
  EXPECT_NEAR(big.blockChance, 3200 * 55 / 2000.0f, 1e-4f);
  // The ground damages use the clamped total: A = 14000 / 7000 + 1 = 3.
  EXPECT_NEAR(big.groundStrikeDamage, big.damageFactor * 3 * 50, 1e-3f);
  EXPECT_NEAR(big.takedownDamage[1], big.damageFactor * 3 * 500, 1e-2f);

  Stats strongDefence = Even(100);
  // 1 − 3000 / 4750 would be about 0.37, so the floor of 0.5 applies. The 1000 below stays above
  // it, at about 0.77 with the overall factor.
  strongDefence.Defense = 3000;
  EXPECT_FLOAT_EQ(Derive(strongDefence, 1, false).defenceValue, 0.5f);
  strongDefence.Defense = 1000;
  EXPECT_NEAR(Derive(strongDefence, 1.1f, false).defenceValue, 1 - 1000 / 4750.0f * 1.1f, 1e-6f);
  EXPECT_FLOAT_EQ(Derive(Even(500), 1, true).blockChance, 0);
  EXPECT_NEAR(Derive(Even(500), 1.1f, false).blockChance, 1.1f * 500 * 55 / 2000, 1e-4f);
}

TEST(OpponentScaling, SpecialDamageCarriesTheStrengthFactorInThreeModes) {
  for (const char* mode : {"QuickFight", "Career", "Multiplayer"}) {
    // The strength factor is 7000 / 7000 + 1 = 2, giving −100 here and −50 in the modes of the
    // next loop. Damage is negative because it is added to life.
    EXPECT_NEAR(SpecialDamage(0.5f, 100, 7000, mode), -(0.5f * 100 * 2), 1e-4f) << mode;
  }
  for (const char* mode : {"LW_Challenge", "HW_Tournament", "CyberLeague", "Training"}) {
    EXPECT_NEAR(SpecialDamage(0.5f, 100, 7000, mode), -50, 1e-4f) << mode;
  }
}

TEST(OpponentScaling, DifficultyKnobs) {
  struct Case {
    float total;
    bool online;
    float agg;
    bool noCounter, notSmart;
  };
  // The base is 0.7 × total / 3000. Offline it is capped at 1.05 and drops to −0.75 for the 1000
  // row, while online the same totals keep the plain result, such as 1.4 at 6000.
  for (const Case c : {Case{1000, false, -0.75f, true, true}, Case{1000, true, 0.7f * 1000 / 3000, true, true},
                       Case{2000, false, 0.7f * 2000 / 3000, true, true}, Case{3000, false, 0.7f, false, true},
                       Case{6000, false, 1.05f, false, false}, Case{6000, true, 1.4f, false, false}}) {
    SCOPED_TRACE(c.total);
    const Knobs k = Difficulty(c.total, c.online);
    EXPECT_NEAR(k.moreAgressiv, c.agg, 1e-5f);
    EXPECT_EQ(k.noCounterAttacks, c.noCounter);
    EXPECT_EQ(k.notSoSmart, c.notSmart);
  }
}

TEST(OpponentScaling, OnlineStrength) {
  // Three per tier on top of the base: 3 × 3 + 1.7 = 10.7.
  EXPECT_FLOAT_EQ(OnlineAggression(3, 1.7f), 10.7f);
  EXPECT_FLOAT_EQ(OnlineAggression(1, 0.7f), 3.7f);
  EXPECT_FLOAT_EQ(OnlineAggression(0, 1.7f), 1.7f);
  // c / 12.5 + tier × ⌊b / 135⌋
  EXPECT_FLOAT_EQ(OnlineBlockBonus(2, 749, 299), 299 / 12.5f + 2 * 5);
  EXPECT_FLOAT_EQ(OnlineBlockBonus(4, 134, 0), 0);
  const Stats s{1, 1000, 1, 1000, 1};
  EXPECT_NEAR(OnlineDamageFactor(s, 1), (0.5f + 0.06f + 0.125f) * 0.75f * 9.4f, 1e-4f);

  // Tiers run from 1 to 10. Outside them the optional is empty, so a caller must test it before
  // dereferencing.
  EXPECT_FALSE(OnlineTier(0));
  EXPECT_FALSE(OnlineTier(11));
  const TierRow t1 = *OnlineTier(1);
  EXPECT_EQ(t1.aggressiveEnd, 80);
  EXPECT_EQ(t1.mediumFrom, 50);
  EXPECT_GT(t1.defensiveFrom, 79);  // never defensive
  const TierRow t10 = *OnlineTier(10);
  EXPECT_EQ(t10.tackledContinue, 7);
  EXPECT_EQ(t10.onGround, 10);
  EXPECT_EQ(t10.tackleStrength, 6);
  EXPECT_EQ(t10.tackledown, 5);
  EXPECT_EQ(t10.mediumFrom, 25);
  EXPECT_EQ(OnlineTier(2)->aggressiveEnd, 90);
  EXPECT_EQ(OnlineTier(8)->tackleStrength, 5);
}

}  // namespace
