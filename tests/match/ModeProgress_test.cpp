/*
 * Checks the progress rules of the longer modes: which save entry and final stage belong to a
 * staged mode, which career stages bring a celebration, and how a league fight is booked. The
 * league tests go through the save files and preferences: the fixture stores a table after ten
 * fights, BookFight updates both fighters' rows and the match day, and the results are read back
 * from the same stores.
 */
#include "match/ModeProgress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;
using mma::progress::CareerCelebration;
namespace league = mma::progress::league;

TEST(ModeProgress, StagedModesEndAtTheirFinals) {
  const struct {
    const char* mode;
    const char* entry;
    int final;
  } cases[] = {
      {"LW_Challenge", "Challenge_Stage_LW.txt?tag=Stage", 7},
      {"MW_Challenge", "Challenge_Stage_MW.txt?tag=Stage", 7},
      {"HW_Challenge", "Challenge_Stage_HW.txt?tag=Stage", 7},
      {"Rumble_Challenge", "Challenge_Stage_Rumble.txt?tag=Stage", 7},
      {"LW_Tournament", "Tournament_Stage_LW.txt?tag=Stage", 3},
      {"MW_Tournament", "Tournament_Stage_MW.txt?tag=Stage", 3},
      {"HW_Tournament", "Tournament_Stage_HW.txt?tag=Stage", 3},
      {"Rumble_Tournament", "Tournament_Stage_Rumble.txt?tag=Stage", 3},
      {"CyberLeague_PlayOffs", "My_Cyber_League.txt?tag=PlayOffStage", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto* m = mma::progress::FindStagedMode(c.mode);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->stageEntry, c.entry);
    EXPECT_EQ(m->finalStage, c.final);
  }
  // The lookup is exact and case-sensitive. "CyberLeague" has no staged entry although its
  // play-offs do, and callers must expect null for such modes.
  for (const char* other : {"Career", "CyberLeague", "QuickFight", "Multiplayer", "lw_challenge", ""}) {
    EXPECT_EQ(mma::progress::FindStagedMode(other), nullptr) << other;
  }
}

TEST(ModeProgress, CareerMilestones) {
  // The stages next to a milestone are listed too: 59 and 151 give None, so a milestone holds for
  // its exact stage and not from there on.
  const struct {
    int stage;
    CareerCelebration kind;
  } cases[] = {
      {59, CareerCelebration::None},       {60, CareerCelebration::Belt},  {65, CareerCelebration::None},
      {70, CareerCelebration::Big},        {85, CareerCelebration::Big},   {100, CareerCelebration::Belt},
      {125, CareerCelebration::Big},       {130, CareerCelebration::Belt}, {140, CareerCelebration::None},
      {150, CareerCelebration::LastStage}, {151, CareerCelebration::None}, {0, CareerCelebration::None},
  };
  for (const auto& c : cases) EXPECT_EQ(mma::progress::CareerCelebrationAt(c.stage), c.kind) << c.stage;
}

class LeagueTable : public ::testing::Test {
 protected:
  // Also called by hand between cases, so it clears both stores first and each case starts from
  // the same table.
  void SetUp() override {
    Prefs::DeleteAll();
    SaveFiles::DeleteAll();
    // Ten fights in: the player 6-4 (12 points), row 3 5-5 (10 points).
    Row(league::kPlayerRow, 6, 4, 12);
    Row(3, 5, 5, 10);
    SaveFiles::Save(league::kMatchDay, 10);
    // This entry and the flag below are set only so that the test can see BookFight remove the one
    // and reset the other.
    SaveFiles::Save("My_Cyber_League_Current_Opponent.txt?tag=Health", 80.0f);
    Prefs::SetInt("League_NextMatch", 1);
  }
  // Matches played is derived from the two results, which keeps a row consistent: 6 won and 4 lost
  // make 10, the same as the stored match day.
  static void Row(int row, int won, int lost, int points) {
    SaveFiles::Save(league::Cell("WonFights", row), won);
    SaveFiles::Save(league::Cell("LostFights", row), lost);
    SaveFiles::Save(league::Cell("Points", row), points);
    SaveFiles::Save(league::Cell("MatchesPlayed", row), won + lost);
  }
  static int Get(const char* counter, int row) { return SaveFiles::LoadInt(league::Cell(counter, row)); }
};

TEST_F(LeagueTable, AFightBooksBothRowsAndMovesTheMatchDayOn) {
  // A win is worth two points and a defeat none. When the player wins, 12 points become 14 and the
  // opponent stays at 10; when the player loses, the player stays at 12 and the opponent goes from
  // 10 to 12. Both rows gain one match either way.
  const struct {
    bool won;
    int player[4];  // won, lost, points, matches
    int opponent[4];
  } cases[] = {
      {true, {7, 4, 14, 11}, {5, 6, 10, 11}},
      {false, {6, 5, 12, 11}, {6, 5, 12, 11}},  // the opponent gets the two points, the player none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    SetUp();
    // The return value is the new match day, 10 + 1.
    EXPECT_EQ(league::BookFight(c.won, 3), 11);
    // Row 15 is the player's; the literal has to agree with kPlayerRow, which SetUp writes to.
    const int player[4] = {Get("WonFights", 15), Get("LostFights", 15), Get("Points", 15), Get("MatchesPlayed", 15)};
    const int opponent[4] = {Get("WonFights", 3), Get("LostFights", 3), Get("Points", 3), Get("MatchesPlayed", 3)};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(player[i], c.player[i]) << i;
      EXPECT_EQ(opponent[i], c.opponent[i]) << i;
    }
    EXPECT_EQ(SaveFiles::LoadInt(league::kMatchDay), 11);
    EXPECT_EQ(Prefs::GetInt("LeagueStage"), 11);
    EXPECT_EQ(Prefs::GetInt("League_NextMatch"), 0);
    // Asked without a tag, so the whole opponent file has to be gone and not just its Health
    // entry.
    EXPECT_FALSE(SaveFiles::Exists("My_Cyber_League_Current_Opponent.txt"));
  }
}

// The two file names differ only in the case of their second letter, so the store must keep "MY_"
// and "My_" apart. If it did not, the 4 saved here would replace the stored 10 and the day would
// come out as 5.
TEST_F(LeagueTable, TheMatchDayIsTheLeagueFilesEntryNotThePlayOffFiles) {
  SaveFiles::Save("My_Cyber_League.txt?tag=Stage", 4);  // a same-named entry of the other file
  league::BookFight(true, 3);
  EXPECT_EQ(SaveFiles::LoadInt("MY_Cyber_League.txt?tag=Stage"), 11);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League.txt?tag=Stage"), 4);
}

TEST_F(LeagueTable, AFirstMatchDayWithoutItsEntryGivesStageOne) {
  // Without the entry the count starts from nothing, so the first fight gives 1. That number goes
  // to the preference and the return value, but BookFight does not create the missing entry.
  SaveFiles::Delete(league::kMatchDay);
  EXPECT_EQ(league::BookFight(false, 3), 1);
  EXPECT_EQ(Prefs::GetInt("LeagueStage"), 1);
  EXPECT_FALSE(SaveFiles::Exists(league::kMatchDay));  // the league screen creates it from "LeagueStage"
}

}  // namespace
