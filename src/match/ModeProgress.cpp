#include "match/ModeProgress.h"

#include <array>

#include "platform/PrefStore.h"
#include "platform/SafeNumber.h"
#include "platform/SaveStore.h"

using eng::Prefs;
using eng::SaveFiles;

namespace mma::progress {

bool HasGameMode() { return SaveFiles::Exists(kGameModeEntry); }
std::string GameMode() { return SaveFiles::LoadString(kGameModeEntry); }

namespace {
using Kind = StagedMode::Kind;

const std::array<StagedMode, 9>& StagedModes() {
  static const std::array<StagedMode, 9> kModes = {{
      {"LW_Challenge",
       Kind::Challenge,
       "Challenge_Stage_LW.txt?tag=Stage",
       "My_Slected_Opponent_Stage",
       7,
       "Complete_LW_Challenge",
       "Challange_LW_Once",
       false,
       {"MY_Challange_Lightweight.txt?tag=Name", "Challenge_Stage_LW.txt?tag=Stage"},
       {"Challenge_Stage_LW.txt?tag=Stage", "MY_Challange_Lightweight.txt?tag=Name"}},
      {"MW_Challenge",
       Kind::Challenge,
       "Challenge_Stage_MW.txt?tag=Stage",
       "My_Slected_Opponent_Stage",
       7,
       "Complete_MW_Challenge",
       "Challange_MW_Once",
       true,
       {"MY_Challange_Middleweight.txt?tag=Name", "Challenge_Stage_MW.txt?tag=Stage", "Challenge_Brawling_Rings.txt",
        "MY_Challenge_MW_Opponents.txt"},
       {"Challenge_Stage_MW.txt?tag=Stage", "MY_Challange_Middleweight.txt?tag=Name", "Challenge_Brawling_Rings.txt",
        "MY_Challenge_MW_Opponents.txt"}},
      {"HW_Challenge",
       Kind::Challenge,
       "Challenge_Stage_HW.txt?tag=Stage",
       "My_Slected_Opponent_Stage",
       7,
       "Complete_HW_Challenge",
       "Challange_HW_Once",
       false,
       {"MY_Challange_Heavyweight.txt?tag=Name", "Challenge_Stage_HW.txt?tag=Stage"},
       {"MY_Challange_Heavyweight.txt?tag=Name", "Challenge_Stage_HW.txt?tag=Stage"}},
      {"Rumble_Challenge",
       Kind::Challenge,
       "Challenge_Stage_Rumble.txt?tag=Stage",
       "My_Slected_Opponent_Stage",
       7,
       "Complete_Rumble_Challenge",
       "Challange_Rumble_Once",
       true,
       {"MY_Challange_Rumble.txt?tag=Name", "MY_Challenge_Rumble_Opponents.txt", "Challenge_Standard_Rings.txt",
        "Challenge_Stage_Rumble.txt?tag=Stage", "Challenge_Stage_Rumble.txt"},
       {"Challenge_Stage_Rumble.txt?tag=Stage", "MY_Challange_Rumble.txt?tag=Name", "MY_Challenge_Rumble_Opponents.txt",
        "Challenge_Standard_Rings.txt"}},
      {"LW_Tournament",
       Kind::Tournament,
       "Tournament_Stage_LW.txt?tag=Stage",
       "My_Slected_Opponent_Stage_Tournament",
       3,
       "Complete_Tournamnet_LW",
       "Tournament_LW_Once",
       false,
       {"MY_Tournament_Lightweight.txt?tag=Name", "Tournament_Stage_LW.txt?tag=Stage"},
       {"MY_Tournament_Lightweight.txt?tag=Name", "Tournament_Stage_LW.txt?tag=Stage"}},
      {"MW_Tournament",
       Kind::Tournament,
       "Tournament_Stage_MW.txt?tag=Stage",
       "My_Slected_Opponent_Stage_Tournament",
       3,
       "Complete_Tournamnet_MW",
       "",
       true,
       {"MY_Tournament_Middleweight.txt?tag=Name", "Tournament_Stage_MW.txt?tag=Stage"},
       {"MY_Tournament_Middleweight.txt?tag=Name", "Tournament_Stage_MW.txt?tag=Stage"}},
      {"HW_Tournament",
       Kind::Tournament,
       "Tournament_Stage_HW.txt?tag=Stage",
       "My_Slected_Opponent_Stage_Tournament",
       3,
       "Complete_Tournamnet_HW",
       "",
       false,
       {"MY_Tournament_Heavyweight.txt?tag=Name", "Tournament_Stage_HW.txt?tag=Stage"},
       {"MY_Tournament_Heavyweight.txt?tag=Name", "Tournament_Stage_HW.txt?tag=Stage"}},
      {"Rumble_Tournament",
       Kind::Tournament,
       "Tournament_Stage_Rumble.txt?tag=Stage",
       "My_Slected_Opponent_Stage_Tournament",
       3,
       "Complete_Tournamnet_Rumble",
       "",
       true,
       {"MY_Tournament_Rumble.txt?tag=Name", "Tournament_Stage_Rumble.txt?tag=Stage"},
       {"MY_Tournament_Rumble.txt?tag=Name", "Tournament_Stage_Rumble.txt?tag=Stage"}},
      // The play-off stage lives in "My_Cyber_League.txt" and the league fighter and match day in
      // "MY_Cyber_League.txt": two files, both removed when the play-offs end.
      {"CyberLeague_PlayOffs",
       Kind::PlayOffs,
       "My_Cyber_League.txt?tag=PlayOffStage",
       "My_Slected_Opponent_Stage_League",
       3,
       "",
       "",
       true,
       {"My_Cyber_League_Opponents.txt", "My_CyberLeague_PlayOffs_Finals.txt", "My_Cyber_League.txt",
        "MY_Cyber_League.txt", "My_Cyber_League_Current_Opponent.txt"},
       {"My_Cyber_League_Opponents.txt", "My_CyberLeague_PlayOffs_Finals.txt", "My_Cyber_League.txt"}},
  }};
  return kModes;
}
}  // namespace

const StagedMode* FindStagedMode(std::string_view mode) {
  for (const StagedMode& m : StagedModes()) {
    if (mode == m.mode) return &m;
  }
  return nullptr;
}

void DeleteAll(const std::vector<const char*>& paths) {
  for (const char* p : paths) SaveFiles::Delete(p);
}

void CountUp(const std::string& path) { SaveFiles::Save(path, eng::AddSaturated(SaveFiles::LoadInt(path), 1)); }

void CreateAtZero(const std::string& path) {
  if (!SaveFiles::Exists(path)) SaveFiles::Save(path, 0);
}

std::string CareerStageEntry(const std::string& careerFighter) { return careerFighter + "Career.txt?tag=CareerStage"; }

std::string RecordTag(const std::string& fighter, std::string_view tag) {
  return fighter + ".txt?tag=" + std::string(tag);
}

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

std::string Cell(std::string_view counter, int row) {
  return std::string(kTable) + "?tag=" + std::string(counter) + std::to_string(row);
}

namespace {
int Read(std::string_view counter, int row) { return SaveFiles::LoadInt(Cell(counter, row)); }
void Write(std::string_view counter, int row, int value) { SaveFiles::Save(Cell(counter, row), value); }
void Add(std::string_view counter, int row, int amount) { Write(counter, row, Read(counter, row) + amount); }
void Recount(int row) { Write("MatchesPlayed", row, Read("LostFights", row) + Read("WonFights", row)); }
}  // namespace

int BookFight(bool playerWon, int opponentRow) {
  Prefs::SetInt("League_NextMatch", 0);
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
  if (SaveFiles::Exists(kMatchDay)) {
    matchDay = SaveFiles::LoadInt(kMatchDay) + 1;
    SaveFiles::Save(kMatchDay, matchDay);
  }
  Prefs::SetInt("LeagueStage", matchDay);
  return matchDay;
}

}  // namespace league

}  // namespace mma::progress
