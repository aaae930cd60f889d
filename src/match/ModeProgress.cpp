/*
 * Holds the persistent side of the game modes: a fixed table describes the staged runs, small
 * helpers count up, create or delete save entries, and the league part books a fight into a table
 * of numbered rows. Nothing is cached here. The helpers read and write the save store directly, so
 * each sees what the call before it stored. A caller finds a run with FindStagedMode and hands one
 * of its path lists to DeleteAll. A league fight goes through BookFight, which must run once per
 * fight because every call adds to the counters again.
 */
#include "match/ModeProgress.h"

#include <array>

#include "fighters/FighterRecord.h"
#include "fighters/GameKeys.h"
#include "platform/PrefStore.h"
#include "platform/SafeNumber.h"
#include "platform/SaveStore.h"

namespace pref = mma::keys::pref;
namespace save = mma::keys::save;
using mma::keys::Entry;
using mma::keys::FileOf;

using eng::Prefs;
using eng::SaveFiles;

namespace mma::progress {

bool HasGameMode() { return SaveFiles::Exists(kGameModeEntry); }
std::string GameMode() { return SaveFiles::LoadString(kGameModeEntry); }

namespace {
using Kind = StagedMode::Kind;

// The table is a function-local static, built on the first call and kept until the program ends.
// That is why FindStagedMode may hand out pointers into it.
const std::array<StagedMode, 9>& StagedModes() {
  // The values are matched to StagedMode's fields by position, so a new field has to be added in
  // the same place in every row. The count of 9 must match as well: a larger count would leave
  // rows with a null mode, which the comparison in FindStagedMode cannot take. With a finalStage
  // of 7 and stages counted from 0, stages 0 to 6 come before the end of the run; with 3, stages 0
  // to 2. Losing the play-offs keeps FileOf<save::MY_Cyber_League> and the current opponent's
  // file, while finishing them removes both.
  static const std::array<StagedMode, 9> kModes = {{
      {"LW_Challenge",
       Kind::Challenge,
       Entry<save::Challenge_Stage_LW, "Stage">,
       pref::My_Slected_Opponent_Stage,
       7,
       "Complete_LW_Challenge",
       "Challange_LW_Once",
       false,
       {Entry<save::MY_Challange_Lightweight, "Name">, Entry<save::Challenge_Stage_LW, "Stage">},
       {Entry<save::Challenge_Stage_LW, "Stage">, Entry<save::MY_Challange_Lightweight, "Name">}},
      {"MW_Challenge",
       Kind::Challenge,
       Entry<save::Challenge_Stage_MW, "Stage">,
       pref::My_Slected_Opponent_Stage,
       7,
       "Complete_MW_Challenge",
       "Challange_MW_Once",
       true,
       {Entry<save::MY_Challange_Middleweight, "Name">, Entry<save::Challenge_Stage_MW, "Stage">, FileOf<save::Challenge_Brawling_Rings>,
        FileOf<save::MY_Challenge_MW_Opponents>},
       {Entry<save::Challenge_Stage_MW, "Stage">, Entry<save::MY_Challange_Middleweight, "Name">, FileOf<save::Challenge_Brawling_Rings>,
        FileOf<save::MY_Challenge_MW_Opponents>}},
      {"HW_Challenge",
       Kind::Challenge,
       Entry<save::Challenge_Stage_HW, "Stage">,
       pref::My_Slected_Opponent_Stage,
       7,
       "Complete_HW_Challenge",
       "Challange_HW_Once",
       false,
       {Entry<save::MY_Challange_Heavyweight, "Name">, Entry<save::Challenge_Stage_HW, "Stage">},
       {Entry<save::MY_Challange_Heavyweight, "Name">, Entry<save::Challenge_Stage_HW, "Stage">}},
      {"Rumble_Challenge",
       Kind::Challenge,
       Entry<save::Challenge_Stage_Rumble, "Stage">,
       pref::My_Slected_Opponent_Stage,
       7,
       "Complete_Rumble_Challenge",
       "Challange_Rumble_Once",
       true,
       {Entry<save::MY_Challange_Rumble, "Name">, FileOf<save::MY_Challenge_Rumble_Opponents>, FileOf<save::Challenge_Standard_Rings>,
        Entry<save::Challenge_Stage_Rumble, "Stage">, FileOf<save::Challenge_Stage_Rumble>},
       {Entry<save::Challenge_Stage_Rumble, "Stage">, Entry<save::MY_Challange_Rumble, "Name">, FileOf<save::MY_Challenge_Rumble_Opponents>,
        FileOf<save::Challenge_Standard_Rings>}},
      {"LW_Tournament",
       Kind::Tournament,
       Entry<save::Tournament_Stage_LW, "Stage">,
       pref::My_Slected_Opponent_Stage_Tournament,
       3,
       "Complete_Tournamnet_LW",
       "Tournament_LW_Once",
       false,
       {Entry<save::MY_Tournament_Lightweight, "Name">, Entry<save::Tournament_Stage_LW, "Stage">},
       {Entry<save::MY_Tournament_Lightweight, "Name">, Entry<save::Tournament_Stage_LW, "Stage">}},
      {"MW_Tournament",
       Kind::Tournament,
       Entry<save::Tournament_Stage_MW, "Stage">,
       pref::My_Slected_Opponent_Stage_Tournament,
       3,
       "Complete_Tournamnet_MW",
       "",
       true,
       {Entry<save::MY_Tournament_Middleweight, "Name">, Entry<save::Tournament_Stage_MW, "Stage">},
       {Entry<save::MY_Tournament_Middleweight, "Name">, Entry<save::Tournament_Stage_MW, "Stage">}},
      {"HW_Tournament",
       Kind::Tournament,
       Entry<save::Tournament_Stage_HW, "Stage">,
       pref::My_Slected_Opponent_Stage_Tournament,
       3,
       "Complete_Tournamnet_HW",
       "",
       false,
       {Entry<save::MY_Tournament_Heavyweight, "Name">, Entry<save::Tournament_Stage_HW, "Stage">},
       {Entry<save::MY_Tournament_Heavyweight, "Name">, Entry<save::Tournament_Stage_HW, "Stage">}},
      {"Rumble_Tournament",
       Kind::Tournament,
       Entry<save::Tournament_Stage_Rumble, "Stage">,
       pref::My_Slected_Opponent_Stage_Tournament,
       3,
       "Complete_Tournamnet_Rumble",
       "",
       true,
       {Entry<save::MY_Tournament_Rumble, "Name">, Entry<save::Tournament_Stage_Rumble, "Stage">},
       {Entry<save::MY_Tournament_Rumble, "Name">, Entry<save::Tournament_Stage_Rumble, "Stage">}},
      // The play-off stage lives in FileOf<save::My_Cyber_League> and the league fighter and match day in
      // FileOf<save::MY_Cyber_League>: two files, both removed when the play-offs end.
      {"CyberLeague_PlayOffs",
       Kind::PlayOffs,
       Entry<save::My_Cyber_League, "PlayOffStage">,
       pref::My_Slected_Opponent_Stage_League,
       3,
       "",
       "",
       true,
       {FileOf<save::My_Cyber_League_Opponents>, FileOf<save::My_CyberLeague_PlayOffs_Finals>, FileOf<save::My_Cyber_League>,
        FileOf<save::MY_Cyber_League>, FileOf<save::My_Cyber_League_Current_Opponent>},
       {FileOf<save::My_Cyber_League_Opponents>, FileOf<save::My_CyberLeague_PlayOffs_Finals>, FileOf<save::My_Cyber_League>}},
  }};
  return kModes;
}
}  // namespace

// Compares the whole name, case included, and takes the first match. The result points into the
// static table, so the caller must not free it and must expect nullptr for modes without stages.
const StagedMode* FindStagedMode(std::string_view mode) {
  for (const StagedMode& m : StagedModes()) {
    if (mode == m.mode) return &m;
  }
  return nullptr;
}

void DeleteAll(const std::vector<const char*>& paths) {
  for (const char* p : paths) SaveFiles::Delete(p);
}

// Loads, adds and stores in one go, so a stored 4 becomes 5. The sum goes through AddSaturated
// because a plain signed overflow would be undefined.
void CountUp(const std::string& path) { SaveFiles::Save(path, eng::AddSaturated(SaveFiles::LoadInt(path), 1)); }

// The existence test comes first so that a count already stored is left alone; calling this again
// is harmless.
void CreateAtZero(const std::string& path) {
  if (!SaveFiles::Exists(path)) SaveFiles::Save(path, 0);
}

// The word Career becomes part of the file name, so career progress sits in a different file from
// the tags RecordTag reaches for the same fighter.
std::string CareerStageEntry(const std::string& careerFighter) {
  return fighter_record::Path(careerFighter + "Career", "CareerStage");
}

std::string RecordTag(const std::string& fighter, std::string_view tag) {
  return fighter_record::Path(fighter, tag);
}

// Only the exact stages count: 95 gives Big, 100 gives Belt, and 97 or 140 gives None. A stage
// that is skipped over therefore brings no celebration later.
CareerCelebration CareerCelebrationAt(int stage) {
  switch (stage) {
    case 60:
    case 100:
    case 130:
      return CareerCelebration::Belt;
    case 70:
    case 80:
    case 85:
    case 90:
    case 95:
    case 105:
    case 110:
    case 115:
    case 120:
    case 125:
      return CareerCelebration::Big;
    case 150:
      return CareerCelebration::LastStage;
    default:
      return CareerCelebration::None;
  }
}

namespace league {

// The row follows the counter name without a separator, so Points in row 3 is stored under Points3
// and the player's under Points15. A counter name must not end in a digit, or two different cells
// could share one tag.
std::string Cell(std::string_view counter, int row) {
  return mma::keys::Path(mma::keys::save::My_Cyber_League_Opponents, std::string(counter) + std::to_string(row));
}

namespace {
int Read(std::string_view counter, int row) { return SaveFiles::LoadInt(Cell(counter, row)); }
void Write(std::string_view counter, int row, int value) { SaveFiles::Save(Cell(counter, row), value); }
void Add(std::string_view counter, int row, int amount) { Write(counter, row, Read(counter, row) + amount); }
// Derives the matches played from the two results, so it has to run after the win or loss has been
// written. With 4 lost and 6 won it stores 10.
void Recount(int row) { Write("MatchesPlayed", row, Read("LostFights", row) + Read("WonFights", row)); }
}  // namespace

// The opponent row must be one of the computer rows, 0 to 14; passing 15 would book both sides of
// the fight on the player. A win for a player with 3 won, 1 lost and 6 points leaves 4 won, 5
// played and 8 points, while the opponent gets one more loss and no points.
int BookFight(bool playerWon, int opponentRow) {
  Prefs::SetInt(pref::League_NextMatch, 0);
  SaveFiles::Delete(kCurrentOpponent);
  if (playerWon) {
    Add("WonFights", kPlayerRow, 1);
    Add("Points", kPlayerRow, kPointsPerWin);
    Recount(kPlayerRow);
    Add("LostFights", opponentRow, 1);
    Recount(opponentRow);
  } else {
    Add("LostFights", kPlayerRow, 1);
    Add("MatchesPlayed", kPlayerRow, 1);
    Add("WonFights", opponentRow, 1);
    Recount(opponentRow);
    Add("Points", opponentRow, kPointsPerWin);
  }
  // The match day moves on whatever the result; a league without its entry yet starts at 1.
  int matchDay = 1;
  // A stored match day of 4 becomes 5 and is saved before it is copied to the preference.
  if (SaveFiles::Exists(kMatchDay)) {
    matchDay = SaveFiles::LoadInt(kMatchDay) + 1;
    SaveFiles::Save(kMatchDay, matchDay);
  }
  // The preference mirrors the returned day, so code reading either one sees the same number.
  Prefs::SetInt(pref::LeagueStage, matchDay);
  return matchDay;
}

}  // namespace league

}  // namespace mma::progress
