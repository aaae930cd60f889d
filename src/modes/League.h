#pragma once
// The league screen: the player's league fighter and fifteen computer fighters play one round
// robin of fifteen matchdays. The screen draws a new table or loads the running one, simulates the
// computer pairings of the matchday just played, ranks the table, prepares the player's next fight
// (opponent, its strength in the current-opponent file) and, after the last matchday, writes the
// play-off field and pays the league gold. The player's own results are booked by the fight scene.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One line of the table; templateName is the line's identity and moves with its counters.
struct League_Leaderboard {
  std::string fighterName;
  std::string fighterSurname;
  std::string templateName;
  int matchesWon = 0;
  int matchesLost = 0;
  int totalPoints = 0;
  int matchesPlayed = 0;
};
void from_json(const eng::Json& j, League_Leaderboard& row);

namespace league_table {

inline constexpr const char* kOpponentsFile = mma::keys::FileOf<mma::keys::save::My_Cyber_League_Opponents>;
inline constexpr const char* kLeagueFile = mma::keys::FileOf<mma::keys::save::MY_Cyber_League>;
inline constexpr const char* kPlayOffFile = mma::keys::FileOf<mma::keys::save::My_Cyber_League>;
inline constexpr const char* kFinalsFile = mma::keys::FileOf<mma::keys::save::My_CyberLeague_PlayOffs_Finals>;
inline constexpr const char* kCurrentOpponentFile =
    mma::keys::FileOf<mma::keys::save::My_Cyber_League_Current_Opponent>;
inline constexpr const char* kFighterEntry = mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Name">;
inline constexpr const char* kStageEntry = mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Stage">;
inline constexpr int kRows = 16;
inline constexpr int kPlayerRow = 15;
inline constexpr int kMatchDays = 15;
inline constexpr int kPlayOffPlaces = 8;

// "My_Cyber_League_Opponents.txt?tag=" + tag + row.
std::string Cell(const char* tag, int row);

struct Pairing {
  int a, b;  // rows; a is named first
};
// The player's opponent row at stage s (0 to 14), meeting it on matchday s + 1.
int PlayerOpponentAt(int stage);
// The seven computer pairings of matchday r (1 to 15).
const std::array<Pairing, 7>& ComputerPairings(int matchDay);

// Whether a template may be drawn into a league at all.
bool Eligible(const FighterStats& f);

// The winner of a simulated match of totals ta (named first) and tb for the roll 0 to 100: the
// stronger wins from 15 up; equal totals make the second-named the stronger.
bool FirstWins(float ta, float tb, int roll);

// Stable ranking by points, highest first.
void Rank(std::array<League_Leaderboard, kRows>& rows);

// T = the five stats raised by both boosts, summed.
float BoostedStrength(const FighterStats& f, int permanent, int level);
// Round to nearest, halves to even.
int RoundEven(double v);

}  // namespace league_table

class League : public eng::Component {
  MMA_COMPONENT(League)

  // Header of the player's fighter.
  eng::Text* fighterName = nullptr;
  eng::Text* fighterSurname = nullptr;
  eng::Text* fighterCountry = nullptr;
  eng::Text* fighterStyle = nullptr;
  eng::Text* fighterStrength = nullptr;
  eng::Text* ourFighterStrength = nullptr;
  eng::Image* fighterFlag = nullptr;
  eng::Image* currentFighterIcon = nullptr;
  eng::GameObject* playerFighter = nullptr;
  // Detail stats.
  eng::Text* player1Power = nullptr;
  eng::Text* player1Health = nullptr;
  eng::Text* player1Speed = nullptr;
  eng::Text* player1Stamina = nullptr;
  eng::Text* player1Defence = nullptr;
  eng::Text* player1Total = nullptr;
  eng::Text* player1Total2 = nullptr;
  // Table: one text per position.
  std::vector<eng::Text*> fighterShortList;
  std::vector<eng::Text*> fighterLongListNames;
  std::vector<eng::Text*> fighterLongListWon;
  std::vector<eng::Text*> fighterLongListLost;
  std::vector<eng::Text*> fighterLongListPoints;
  std::vector<eng::Text*> fighterLongListMatches;
  eng::Text* matchNumber = nullptr;
  // The current opponent.
  eng::Text* player2Health = nullptr;
  eng::Text* player2Stamina = nullptr;
  eng::Text* player2Defence = nullptr;
  eng::Text* player2Power = nullptr;
  eng::Text* player2Speed = nullptr;
  eng::Text* player2Total = nullptr;
  eng::Text* currentOpponentStrength = nullptr;
  // Prizes.
  std::vector<int> goldPerPosition;
  eng::Text* currentGoldStageText = nullptr;
  eng::Text* nextGoldStageText = nullptr;
  eng::Text* lowerGoldStageText = nullptr;
  // End of the league.
  eng::GameObject* playOffsBTN = nullptr;
  eng::Text* positionGoldReward = nullptr;
  eng::Text* playOffPosGoldReward = nullptr;
  eng::GameObject* POFFwinPanel = nullptr;
  eng::GameObject* POFFlosePanel = nullptr;
  eng::GameObject* resetLeague = nullptr;

  std::array<League_Leaderboard, league_table::kRows> leaderboard{};

  // Working state.
  std::vector<FighterStats> AllFighers;         // detached copies of the templates
  std::vector<const FighterStats*> removableList;
  std::vector<int> assignedNumber;
  std::vector<const FighterStats*> activeFighters;  // row order; row 15 is ourFighterStats
  eng::GameObject* playerStats = nullptr;
  FighterStats* ourFighterStats = nullptr;
  bool alreadyClaimed = false;
  int playOffsGoldReward = 0;
  bool playerInPlayOffs = false;

  void Start() override;

  eng::Routine LoadLeague(float waitTime);
  eng::Routine AddPlayerToLeague(float waitTime);
  eng::Routine FindPlayerInLeaderBoard(float waitTime);
  void MatchMaker();
  void MatchMakerAI();
  void AI_FightMatch(const FighterStats& a, const FighterStats& b, int f1ID, int f2ID);
  void SyncDataLoad();
  void Load_Saved_PlayerStats_To_GO(eng::GameObject* fighter, const std::string& recordName);
  void ChangeTextures(eng::GameObject* preview, FighterStats& look);
  void LoadStatsToDetailStats();

  void CalcCurrentOpponentStrength(int fighterID);
  void CalcGoldForPosition(int pos);
  void EndOfLeague();
  void ResetLeagueF();
  void PlayOffsMode();

  // Whether the opening drew or loaded a league (a draw without enough fighters starts none).
  bool leagueStarted() const { return leagueStarted_; }
  // Draws rows 0 to 14 from removableList; false (logged, nothing written) when fewer than
  // fifteen besides the player's fighter can be drawn.
  bool Draw();

 private:
  void FillTable(bool highlightShortList);
  int PermanentBoost() const;
  int BoostLevel() const;

  std::vector<FighterStats> rowStore_;  // rows loaded from the file that are not the player
  bool playerTemplateOwn_ = false;      // the template's YourFighter, before the record is applied
  float playerTemplateTotal_ = 0;
  bool leagueStarted_ = false;
};
