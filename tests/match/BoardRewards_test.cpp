/*
 * Checks the arithmetic behind the rewards and statistics of a fight: silver for the bout, gold
 * from a table indexed by strength, the final prizes, the play-off share, and the stat lines with
 * their accuracy. The functions are called with plain values and need no game world. Tables of
 * cases cover ordinary sums and the edges where a division truncates, an index would leave its
 * table, or an input is zero, negative or not a number.
 */
#include "match/BoardRewards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using mma::AttackCounts;

TEST(BoardRewards, SilverPrizeFollowsStrengthsHitsAndResult) {
  // A row fills player strength, opponent strength, two hit counts, then the lost and quick flags.
  // The two cuts multiply: 381 / 5 = 76.2, and half of that is 38.1.
  const struct {
    const char* name;
    mma::SilverFight fight;
    float expected;
  } cases[] = {
      {"equal strengths, career win", {1000, 1000, 4, 20, false, false}, 381.0f},
      {"the same fight lost pays a fifth", {1000, 1000, 4, 20, true, false}, 76.2f},
      {"a quick fight halves it", {1000, 1000, 4, 20, false, true}, 190.5f},
      {"a lost quick fight: a fifth, then half", {1000, 1000, 4, 20, true, true}, 38.1f},
      {"a twice as strong opponent", {1000, 2000, 0, 0, false, false}, 450.0f},
      {"no hits", {1000, 1000, 0, 0, false, false}, 275.0f},
      // A permanent boost of 100 % leaves no strength of the player's own: paid as equal strengths.
      {"zero player strength", {0, 1000, 4, 20, false, false}, 381.0f},
      {"negative player strength", {-50, 1000, 4, 20, false, false}, 381.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float p = mma::SilverPrize(c.fight);
    EXPECT_TRUE(std::isfinite(p));
    EXPECT_NEAR(p, c.expected, 1e-3f);
  }
}

TEST(BoardRewards, GoldTableHoldsFortyEntriesAndTheIndexStaysInside) {
  const std::vector<int> table = mma::GoldTable();
  // Fatal on failure, because the element reads below would run outside a shorter table.
  ASSERT_EQ(table.size(), 40u);
  EXPECT_EQ(table.front(), 100);
  EXPECT_EQ(table[1], 125);
  EXPECT_EQ(table[7], 275);
  EXPECT_EQ(table.back(), 1075);

  // One index covers about 384.6 of strength and the fraction is dropped: 3000 / 384.6 is 7.8, so
  // index 7. Converting 1e30 or NaN to int is undefined in C++, so such values must be caught
  // before any conversion.
  const struct {
    float strength;
    int index;
  } cases[] = {
      {0, 0},      {384.0f, 0},    {384.6154f, 1},  {3000, 7},
      {15000, 39}, {15384.0f, 39}, {15384.62f, 39},  // index 40 would begin here: the last entry pays
      {20000, 39}, {1e30f, 39},    {-100, 0},       {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strength);
    EXPECT_EQ(mma::GoldTableIndex(c.strength), c.index);
  }
}

TEST(BoardRewards, FinalPrizesScaleByClass) {
  // A 0 marks the prize a row does not test. The tournament gold is halved first, 275 / 2 = 137,
  // then scaled: 137 * 0.75 gives 102 and 137 * 1.25 gives 171. Scaling before halving would give
  // 103 for LW.
  const struct {
    const char* mode;
    int tournament;
    int challenge;
  } cases[] = {
      {"LW_Tournament", 102, 0}, {"MW_Tournament", 137, 0}, {"HW_Tournament", 137, 0}, {"Rumble_Tournament", 171, 0},
      {"LW_Challenge", 0, 206},  {"MW_Challenge", 0, 275},  {"HW_Challenge", 0, 275},  {"Rumble_Challenge", 0, 343},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    if (c.tournament) {
      EXPECT_EQ(mma::TournamentFinalGold(275, c.mode), c.tournament);
    }
    if (c.challenge) {
      EXPECT_EQ(mma::ChallengeFinalGold(275, c.mode), c.challenge);
    }
  }
  EXPECT_EQ(mma::TournamentFinalGold(125, "HW_Tournament"), 62);  // the halving is a whole division
}

TEST(BoardRewards, PlayOffShareIsAWholeDivision) {
  // The share is one part in 200 with the fraction dropped: 1999 / 200 is 9.995 and pays 9.
  EXPECT_EQ(mma::PlayOffShare(0), 0);
  EXPECT_EQ(mma::PlayOffShare(199), 0);
  EXPECT_EQ(mma::PlayOffShare(1999), 9);
  EXPECT_EQ(mma::PlayOffShare(2000), 10);
}

TEST(BoardRewards, StatLinesAddTheKicksToTheStrikes) {
  // The second and fourth counts feed two lines: in the first row punch is 6 + 4 of 8 + 4, kick is
  // 4 of 4, and strike is their sum, 14 of 16. The kick line is capped at what was thrown even
  // with clamp off (5 becomes 2); the flag extends the cap to the punch line, where 25 becomes 12.
  const struct {
    const char* name;
    AttackCounts counts;
    bool clamp;
    mma::StatCounts punch, kick, strike;
  } cases[] = {
      // Six punches and four combo hits from eight plain and four higher attacks: the strike line
      // adds the kick line to the punch line.
      {"combo hits again in the strike line", {6, 4, 8, 4}, false, {10, 12}, {4, 4}, {14, 16}},
      {"player 1 may show more landed than thrown", {20, 5, 10, 2}, false, {25, 12}, {2, 2}, {27, 14}},
      {"player 2 is kept to what was thrown", {20, 5, 10, 2}, true, {12, 12}, {2, 2}, {14, 14}},
      {"nothing thrown", {0, 0, 0, 0}, true, {0, 0}, {0, 0}, {0, 0}},
      {"negative counts read as none landed", {-3, -1, 4, 0}, true, {0, 4}, {0, 0}, {0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mma::FighterStatLines lines = mma::StatLines(c.counts, c.clamp);
    EXPECT_EQ(lines.punch.landed, c.punch.landed);
    EXPECT_EQ(lines.punch.thrown, c.punch.thrown);
    EXPECT_EQ(lines.kick.landed, c.kick.landed);
    EXPECT_EQ(lines.kick.thrown, c.kick.thrown);
    EXPECT_EQ(lines.strike.landed, c.strike.landed);
    EXPECT_EQ(lines.strike.thrown, c.strike.thrown);
  }
}

TEST(BoardRewards, AccuracyIsAWholePercentOrADash) {
  // With nothing thrown there is no ratio, so a dash stands in for it, whatever landed. More
  // landed than thrown goes past 100 % uncapped.
  EXPECT_EQ(mma::Accuracy(0, 0), "-");
  EXPECT_EQ(mma::Accuracy(5, 0), "-");
  EXPECT_EQ(mma::Accuracy(0, 5), "0%");
  EXPECT_EQ(mma::Accuracy(1, 3), "33%");
  EXPECT_EQ(mma::Accuracy(2, 3), "67%");
  EXPECT_EQ(mma::Accuracy(1, 8), "13%");  // 12.5 rounds away from zero
  EXPECT_EQ(mma::Accuracy(3, 3), "100%");
  EXPECT_EQ(mma::Accuracy(25, 12), "208%");
}

}  // namespace
