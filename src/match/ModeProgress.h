#pragma once
// The stored progress of the game modes as the fight scene moves it on after a fight: the stage
// entries of the staged modes with the files of a run, the career counters and milestones, and
// the league table. The mode screens create these entries; the board and the ring-side step of
// the end-of-fight sequence advance, book and delete them.
#include <string>
#include <string_view>
#include <vector>

#include "fighters/GameKeys.h"

namespace mma::progress {

inline constexpr const char* kGameModeEntry = keys::save::GameModeName;
bool HasGameMode();
// The stored game mode; "" when none.
std::string GameMode();

// A challenge, a tournament or the play-offs: a run of stages ending with a final.
struct StagedMode {
  enum class Kind { Challenge, Tournament, PlayOffs };
  const char* mode;
  Kind kind;
  const char* stageEntry;                 // the stage reached, counted from 0
  const char* selectedStage;              // preference: the stage the player chose to fight
  int finalStage;                         // the advanced stage that ends the run
  const char* completionFlag;             // preference set by a won final; "" for the play-offs
  const char* celebrationKey;             // preference the ring celebration of the final sets once; "" none
  bool quitAtFinal;                       // the run's end shows the quit button at once
  std::vector<const char*> finalDeletes;  // entries and files removed when the run ends
  std::vector<const char*> lossDeletes;   // removed by the loss reset
};

// The staged mode of that name; nullptr for the career, the league and the other modes.
const StagedMode* FindStagedMode(std::string_view mode);
// Entries ("File.txt?tag=Tag") and whole files alike; missing ones change nothing.
void DeleteAll(const std::vector<const char*>& paths);

// Counters of a fighter record or the league table: +1, created at 1.
void CountUp(const std::string& path);
// Creates a record counter at 0 when it is missing.
void CreateAtZero(const std::string& path);

// Career: F + "Career.txt?tag=CareerStage", F being the preference "Current_Career_Fighter".
inline constexpr const char* kCareerFighterPref = keys::pref::Current_Career_Fighter;
inline constexpr const char* kCareerSelectedStagePref = keys::pref::My_Selected_Opponent_Career_Stage;
std::string CareerStageEntry(const std::string& careerFighter);
// F + ".txt?tag=" + tag: a tag of the fighter's record.
std::string RecordTag(const std::string& fighter, std::string_view tag);

enum class CareerCelebration { None, Big, Belt, LastStage };
// The ring celebration of a career win that reaches `stage`.
CareerCelebration CareerCelebrationAt(int stage);

// League ("CyberLeague"): rows 0 to 14 the computer entries, row 15 the player.
namespace league {
inline constexpr const char* kTable = keys::FileOf<keys::save::My_Cyber_League_Opponents>;
inline constexpr const char* kMatchDay = keys::Entry<keys::save::MY_Cyber_League, "Stage">;
inline constexpr const char* kCurrentOpponent = keys::FileOf<keys::save::My_Cyber_League_Current_Opponent>;
inline constexpr const char* kOpponentRowPref = keys::pref::League_OpponnentID;
inline constexpr int kPlayerRow = 15;
inline constexpr int kPointsPerWin = 2;

// "My_Cyber_League_Opponents.txt?tag=" + counter + row.
std::string Cell(std::string_view counter, int row);
// Books the player's league fight against the opponent's row and moves the match day on; returns
// the new "LeagueStage".
int BookFight(bool playerWon, int opponentRow);
}  // namespace league

}  // namespace mma::progress
