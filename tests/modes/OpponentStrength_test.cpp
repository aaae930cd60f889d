/*
 * Checks the arithmetic that sets an opponent's strength, using literal inputs and expected
 * numbers worked out by hand. Most tests walk a table of cases: a factor or a player's stats goes
 * in, and the scaled totals, stored stats or drawn levels are compared within a small tolerance.
 * The play-off tests instead pass one input struct through successive calls, feeding the written
 * result of the first call back in as the stored file of the next. Randomness mostly enters as an
 * argument, so those results are exact; the move level test draws from a seeded generator.
 */
#include "modes/OpponentStrength.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

namespace {

using namespace opponent_strength;

// The same value in each stat makes totals easy to follow: All(400) sums to 2000.
Five All(float v) { return {v, v, v, v, v}; }

FighterStats WithStats(const Five& s) {
  FighterStats f;
  Apply(f, s);
  return f;
}

// The template's own total must cancel out: 1.274 x 1000 gives 1274 whether the template summed to
// 500 or to 1500.
TEST(OpponentStrength, ChallengeAndTournamentTotalsAgainstThePlayersShownTotal) {
  struct Case {
    const char* what;
    float factor;
    float playerTotal;
    float expectedTotal;
  };
  const Case cases[] = {
      {"challenge stage 0", ChallengeFactor(0), 1000, 1010},
      {"challenge stage 3", ChallengeFactor(3), 1000, 1274},
      {"challenge stage 6", ChallengeFactor(6), 2000, 3076},
      {"tournament round 0", TournamentFactor(9, 0), 1000, 1100},
      {"tournament round 1, any draw", TournamentFactor(0, 1), 1000, 1300},
      {"tournament round 1, top draw", TournamentFactor(9, 1), 1000, 1300},
      {"tournament round 2", TournamentFactor(4, 2), 1500, 2250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whatever the template's total and proportions were.
    for (const Five& tpl : {All(100), Five{50, 300, 120, 80, 950}}) {
      FighterStats f = WithStats(tpl);
      ScaleToTotal(f, c.factor * c.playerTotal);
      EXPECT_NEAR(f.TotalStrength(), c.expectedTotal, 0.05f);
      // Scaling multiplies the stats by one common factor, so the ratio between two of them must
      // survive it. The uneven template, with 50 against 950, would expose a method that adds or
      // evens out instead.
      EXPECT_NEAR(f.Health / f.Speed, tpl.Health / tpl.Speed, 1e-4f);
    }
  }
}

// A total of zero has no proportions to stretch and would be a divisor of zero, so the stats must
// stay at zero instead of becoming infinite or NaN.
TEST(OpponentStrength, AFighterWithoutStatsIsNotScaled) {
  FighterStats f = WithStats(All(0));
  ScaleToTotal(f, 1274);
  EXPECT_EQ(f.TotalStrength(), 0);
}

// Two results come from one calculation. The record holds stat x factor after the case's own floor
// or cap, and the fought stats are that record clamped to 100..2000. For 3200 x 1.1 = 3520 the cap
// stores 3000 and the clamp leaves 2000 to fight with. The floor of 160 shows in the similar and
// weaker rows, where 150 x 0.9 = 135 becomes 160.
TEST(OpponentStrength, OnlineCasesWithFloorCapAndClamp) {
  struct Case {
    const char* what;
    Five player;
    OnlineCase c;
    float f;
    Five record;  // before the clamp
    Five fought;
  };
  const Case cases[] = {
      {"similar, small player: the floor", {140, 140, 140, 140, 140}, OnlineCase::Similar, 1.0f, All(160), All(160)},
      {"weaker, small player: the floor", {150, 150, 150, 150, 150}, OnlineCase::Weaker, 0.9f, All(160), All(160)},
      {"stronger: no floor, the clamp lifts", {140, 140, 140, 140, 140}, OnlineCase::Stronger, 1.25f, All(175),
       All(175)},
      {"stronger, 1900 stat: record keeps 2375, fought 2000",
       {1900, 500, 500, 500, 500},
       OnlineCase::Stronger,
       1.25f,
       {2375, 625, 625, 625, 625},
       {2000, 625, 625, 625, 625}},
      {"weaker, 110 stat: 93.5 stored, 100 fought",
       {110, 800, 800, 800, 800},
       OnlineCase::Weaker,
       0.85f,
       {93.5f, 680, 680, 680, 680},
       {100, 680, 680, 680, 680}},
      {"stronger, player above 3000: capped at 3000",
       {3200, 1000, 1000, 1000, 1000},
       OnlineCase::Stronger,
       1.1f,
       {3000, 1100, 1100, 1100, 1100},
       {2000, 1100, 1100, 1100, 1100}},
      {"similar above 1 caps", {3100, 1000, 1000, 1000, 1000}, OnlineCase::Similar, 1.02f,
       {3000, 1020, 1020, 1020, 1020}, {2000, 1020, 1020, 1020, 1020}},
      {"similar below 1 does not cap", {3100, 1000, 1000, 1000, 1000}, OnlineCase::Similar, 0.98f,
       {3038, 980, 980, 980, 980}, {2000, 980, 980, 980, 980}},
      {"weaker never caps", {4000, 1000, 1000, 1000, 1000}, OnlineCase::Weaker, 0.9f, {3600, 900, 900, 900, 900},
       {2000, 900, 900, 900, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OnlineStats s = Online(c.player, c.c, c.f);
    // Indexing from Health relies on the struct holding its five floats next to each other with
    // Health first. A field put before or between them would make these loops compare the wrong
    // values.
    const float* got = &s.record.Health;
    const float* want = &c.record.Health;
    const float* fought = &s.fought.Health;
    const float* wantFought = &c.fought.Health;
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(got[i], want[i], 0.01f) << "record stat " << i;
      EXPECT_NEAR(fought[i], wantFought[i], 0.01f) << "fought stat " << i;
    }
  }
}

TEST(OpponentStrength, OnlineCaseLinesAndRules) {
  EXPECT_STREQ(OnlineCaseLine(OnlineCase::Stronger, true), "Opponent is ridiculously stronger! Unlucky roll...");
  EXPECT_STREQ(OnlineCaseLine(OnlineCase::Stronger, false), "Opponent is casually stronger, creating stats...");
  EXPECT_STREQ(OnlineCaseLine(OnlineCase::Similar, false), "Opponent is similar, creating stats...");
  EXPECT_STREQ(OnlineCaseLine(OnlineCase::Weaker, false), "Opponent is weaker, creating stats...");
}

// Own fighter, 400 per stat (U = 2000 without boost), opponent template total 4600.
PlayOffInputs PlayOffCase() {
  // Only the player, the opponent's total and the name are set. Ownership, boost and stored file
  // keep their defaults, and each test changes just the one it is about.
  PlayOffInputs in;
  in.player = All(400);
  in.opponentTotal = 4600;
  in.opponentName = "Igor_Belov";
  return in;
}

TEST(OpponentStrength, PlayOffFileCreatedKeptAndRecomputed) {
  // No file: D = 4600 / 9200 = 0.5, weaker case, the opponent's total 1000 R.
  PlayOffInputs in = PlayOffCase();
  // The multiplier of 1.02 is reported but not applied on creation: 2000 x 0.5 x 0.95 = 950, where
  // applying it would give 969. Recomputing does apply it.
  const PlayOffResult created = PlayOff(in, 0.95f);
  EXPECT_EQ(created.path, PlayOffPath::Created);
  EXPECT_TRUE(created.totals.weaker);
  EXPECT_FLOAT_EQ(created.totals.debuff, 0.5f);
  EXPECT_FLOAT_EQ(created.totals.multiplier, 1.02f);  // E above U
  EXPECT_NEAR(created.stats.Sum(), 950, 0.01f);
  EXPECT_TRUE(created.writeRng);
  EXPECT_FLOAT_EQ(created.write.OurTotal, 2000);
  EXPECT_EQ(created.write.FighterID, "Igor_Belov");

  // The same player total and opponent: the stored values, whatever the new draw.
  in.file = created.write;
  // The draw of 0.91 would give another sum, so 950 here shows that the stored stats were
  // returned.
  const PlayOffResult kept = PlayOff(in, 0.91f);
  EXPECT_EQ(kept.path, PlayOffPath::Kept);
  EXPECT_NEAR(kept.stats.Sum(), 950, 0.01f);

  // A permanent boost of 10 % changes U: recomputed with the stored R (Ref 9200 differs from the
  // stored OurTotal), M and the boost: 400 x 0.5 x 1.02 x 0.95 x 1.1 per stat.
  PlayOffInputs boosted = in;
  // The copy already carries the stored file, so the boost is the only difference: the player's
  // total becomes 2200 against a stored 2000. Per stat the result is 213.18.
  boosted.permanent = 10;
  const PlayOffResult recomputed = PlayOff(boosted, 0.91f);
  EXPECT_EQ(recomputed.path, PlayOffPath::Recomputed);
  EXPECT_NEAR(recomputed.stats.Health, 400 * 0.5f * 1.02f * 0.95f * 1.1f, 0.01f);
  EXPECT_FLOAT_EQ(recomputed.write.OurTotal, 2200);
  EXPECT_TRUE(recomputed.writeRng);
  EXPECT_FLOAT_EQ(recomputed.write.RNG, 0.95f);

  // A stored total of exactly 9200 takes the fresh draw.
  PlayOffInputs at9200 = boosted;
  // The file is held by value, so this edit leaves the other inputs alone. With 0.91 in place of
  // the stored 0.95 the stat drops from 213.18 to about 204.2.
  at9200.file->OurTotal = 9200;
  EXPECT_NEAR(PlayOff(at9200, 0.91f).stats.Health, 400 * 0.5f * 1.02f * 0.91f * 1.1f, 0.01f);

  // The league's numeric id read as text names no fighter: recomputed, never kept.
  PlayOffInputs numericId = in;
  // Copied from the unboosted inputs, so the totals still agree and the name alone forces the new
  // calculation.
  numericId.file->FighterID = "12";
  EXPECT_EQ(PlayOff(numericId, 0.91f).path, PlayOffPath::Recomputed);
}

TEST(OpponentStrength, PlayOffStrongerCaseKeepsItsStoredRandom) {
  PlayOffInputs in = PlayOffCase();
  in.opponentTotal = 9500;  // above the reference: stronger
  const PlayOffTotals t = PlayOffTotalsOf(in);
  EXPECT_FALSE(t.weaker);
  EXPECT_EQ(PlayOffDrawRange(false).lo, 1.01f);
  // The stored total 1234 differs from the player's 2000, which rules out keeping the file; the
  // stats of 1 would show up if it were kept after all. The expected stat is 400 x 1.0326 x 1.03,
  // about 425.4, so the fresh 1.05 is ignored and the random needs no rewrite.
  in.file = PlayOffFile{1234, "Igor_Belov", 1.03f, All(1)};
  const PlayOffResult r = PlayOff(in, 1.05f);
  EXPECT_EQ(r.path, PlayOffPath::Recomputed);
  EXPECT_FALSE(r.writeRng);
  EXPECT_NEAR(r.stats.Health, 400 * (9500.0f / 9200) * 1.03f, 0.01f);  // no multiplier when stronger
}

// For a fighter that is not the player's own, the boost of 50 is ignored and 2000 replaces 9200 as
// the reference. An opponent of 4600 then counts as stronger, although the same total is weaker
// for an own fighter.
TEST(OpponentStrength, PlayOffNotOwnUsesThePlayersSumAsReference) {
  PlayOffInputs in = PlayOffCase();
  in.own = false;
  in.permanent = 50;
  const PlayOffTotals t = PlayOffTotalsOf(in);
  EXPECT_FLOAT_EQ(t.ours, 2000);
  EXPECT_FLOAT_EQ(t.reference, 2000);
  EXPECT_FALSE(t.weaker);
  in.player = All(0);
  EXPECT_EQ(PlayOffTotalsOf(in).debuff, 0);  // no proportion to copy, no division by nothing
}

// The average usually lifts the lower end, but the table is not a plain maximum: tier 0 with
// average 10 still expects 8 as its lowest level, and tier 5 starts at 4 for average 1 but at 2
// for average 2.
TEST(OpponentStrength, MoveLevelsForEachEventTierAndAverage) {
  struct Case {
    int tier, average;
    int lo, hi;  // every level drawn lies in [lo, hi]
  };
  const Case cases[] = {
      {0, 0, 1, 6},  {0, 1, 1, 6},  {0, 2, 2, 6},  {0, 7, 7, 7},   {0, 8, 8, 8},   {0, 10, 8, 10},
      {1, 1, 2, 7},  {1, 5, 5, 7},  {1, 8, 8, 8},  {1, 9, 9, 9},   {2, 1, 2, 10},  {2, 4, 4, 10},
      {3, 1, 3, 10}, {4, 1, 3, 10}, {4, 6, 6, 10}, {5, 1, 4, 10},  {5, 2, 2, 10},  {6, 1, 5, 10},
      {7, 0, 6, 10}, {7, 9, 9, 10}, {7, 11, 11, 11}, {7, 12, 12, 12},
  };
  eng::Random::Seed(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " average " << c.average);
    const auto range = MoveLevelRange(c.tier, c.average);
    ASSERT_TRUE(range);
    // Both start values lie outside the possible levels, so the first draw replaces them. The
    // widest row has nine levels, so 400 draws practically must hit both ends, and the fixed seed
    // makes the outcome repeatable.
    int seenLo = 99, seenHi = -1;
    for (int i = 0; i < 400; ++i) {
      const int level = eng::Random::Range(range->lo, range->hi);
      seenLo = std::min(seenLo, level);
      seenHi = std::max(seenHi, level);
    }
    EXPECT_EQ(seenLo, c.lo);
    EXPECT_EQ(seenHi, c.hi);
  }
  // Tiers exist from 0 to 7; outside them the result is empty, and callers have to test it before
  // use.
  for (int tier : {-1, 8, 42}) EXPECT_FALSE(MoveLevelRange(tier, 3)) << tier;
}

TEST(OpponentStrength, AverageLevelDropsTheFractionAndKeepsThePreviousForNone) {
  // 5 / 3 is 1.67 and gives 1, so the average is cut and not rounded to 2.
  EXPECT_EQ(AverageLevel({1, 2, 2}, 0), 1);
  EXPECT_EQ(AverageLevel({5, 6}, 0), 5);
  EXPECT_EQ(AverageLevel({}, 4), 4);
}

}  // namespace
