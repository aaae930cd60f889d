#pragma once
// The results board that closes every fight. Its object stays inactive until the end-of-fight
// sequence shows it; the opening then moves the game mode on, picks the buttons out of the fight,
// declares the result and books online wins and losses (rewards, streak, belts, result posts), and
// the reveal shows the statistics, pays the silver and, when the game server answers a probe,
// uploads the progress. Also here: the mission check and the reset of a lost run.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
class Image;
class NetProbe;
struct AudioClip;
struct Sprite;
}  // namespace eng
class MissionPrefab;

namespace mma {

class Ending;
class SpawnScript;
class InputScript;
namespace progress {
struct StagedMode;
}

class WinBoard : public eng::Component {
  MMA_COMPONENT(WinBoard)

  eng::GameObject* updateToDB = nullptr;
  eng::GameObject* leagueEventWonPanel = nullptr;
  eng::Text* leaguePOGoldText = nullptr;
  eng::Image* silverIcon = nullptr;
  eng::Text* totalXP = nullptr;
  eng::Text* totalGoldMP = nullptr;
  eng::GameObject* SuperiorBoost = nullptr;
  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::GameObject* GameLogicGO = nullptr;
  const eng::AudioClip* CashSound = nullptr;
  eng::Text* VictoryLooseText = nullptr;
  eng::Text* TotalPunchesPlayer1 = nullptr;
  eng::Text* TotalPunchesPlayer2 = nullptr;
  eng::Text* TotalPunchesStartedPlayer1 = nullptr;
  eng::Text* TotalPunchesStartedPlayer2 = nullptr;
  eng::Text* PunchPercentagePlayer1 = nullptr;
  eng::Text* PunchPercentagePlayer2 = nullptr;
  eng::Text* TotalKicksPlayer1 = nullptr;
  eng::Text* TotalKicksPlayer2 = nullptr;
  eng::Text* TotalKicksStartedPlayer1 = nullptr;
  eng::Text* TotalKicksStartedPlayer2 = nullptr;
  eng::Text* KicksPercentagePlayer1 = nullptr;
  eng::Text* KicksPercentagePlayer2 = nullptr;
  eng::Text* TotalStrikesPlayer1 = nullptr;
  eng::Text* TotalStrikesPlayer2 = nullptr;
  eng::Text* TotalStrikesStartedPlayer1 = nullptr;
  eng::Text* TotalStrikesStartedPlayer2 = nullptr;
  eng::Text* TotalStrikesPercentagePlayer1 = nullptr;
  eng::Text* TotalStrikesPercentagePlayer2 = nullptr;
  eng::Text* TotalPointsText = nullptr;
  float TotalPointsF = 0;
  eng::Text* TotalGoldText = nullptr;
  const eng::Sprite* multiplayerWinboard = nullptr;
  bool WinningByPointsBool = false;
  int Player1_WinningByPoints = 0;
  int Player2_WinningByPoints = 0;
  eng::GameObject* celebrateButtonMP = nullptr;
  eng::GameObject* celebrateButton = nullptr;
  eng::GameObject* RematchGO = nullptr;
  eng::GameObject* QuitGO = nullptr;
  eng::GameObject* ChallengeBorderGO = nullptr;
  eng::Text* GoldText = nullptr;
  bool MultiplayerBool = false;
  std::vector<int> Gold_Prices_Int;
  std::vector<int> XP_Reward_Int;
  std::vector<int> Abillity_Int;
  eng::Image* Player1Flag = nullptr;
  eng::Image* Player2Flag = nullptr;
  eng::Image* OldImage1 = nullptr;
  eng::Image* OldImage2 = nullptr;
  std::vector<eng::GameObject*> winboardButtons;
  bool YouWonByPointsBool = false;
  bool YouWonBySubmissionBool = false;
  bool YouWonByKOBool = false;
  eng::GameObject* ControllerGO = nullptr;
  int Player1TotalPunches = 0;
  int Player2TotalPunches = 0;
  bool You_Won_Gold = false;
  eng::GameObject* GoldIcon = nullptr;
  std::vector<eng::GameObject*> MissionList;
  std::vector<eng::GameObject*> QuickFightList;
  std::vector<eng::GameObject*> TournamentList;
  std::vector<eng::GameObject*> ChallangeList;
  std::vector<eng::GameObject*> SpecialList;
  std::vector<eng::GameObject*> MultiplayerList;
  int MissionConditionsInt = 0;   // conditions of the mission being checked that the fight met
  int CondtionsInMissionInt = 0;  // conditions the mission sets
  bool CalcIt = false;
  int Get_Wins_Of_This_Mission_Int2 = 0;
  eng::GameObject* MissionBorderGO = nullptr;
  eng::Text* GoldMIssionText = nullptr;
  eng::Text* BoostMissionText = nullptr;
  eng::Text* AbilityText = nullptr;
  eng::GameObject* ContinueLeagueBTN = nullptr;
  eng::GameObject* ContinueLeaguePlayOffBTN = nullptr;
  eng::GameObject* FinalCareerCelebration130 = nullptr;
  // The mode progression's fields.
  int YourStageInt = 0;
  std::vector<int> Gold;
  bool TournamentGoldBool = false;
  bool ChallangeGoldBool = false;

  // The opening: runs once, when the end-of-fight sequence has shown the board.
  void Start() override;

  eng::Routine ShowWinBoard();
  void WonMultiplayer();
  void LooseMultiplayer();
  void RewardOFMultiplayer();
  eng::Routine MultiplayerServer_Win(float waitTime, int currentExperience);
  eng::Routine MultiplayerServer_Lose(float waitTime, int currentExperience);
  eng::Routine MultiplayerServer_BeltWin(float waitTime);
  eng::Routine ClashMatchResult(bool win);
  void MissionSystem_Varo();
  void MissionCheck(const std::vector<eng::GameObject*>& missions, int MaxCount);
  eng::Routine DelayHide();
  void CashSoundFunc();
  void SendAnalyticsMatchEvent(const std::string& matchString, const std::string& matchStatus);

  // The mode progression.
  void HandleLooseAfterFight();
  void CheckGameMode();
  void CalcGoldPrice();
  void GiveGoldReward(int Amount);
  void ChallengeHandleLoose();

  // The board has booked the fight's result (its opening ran).
  bool resultBooked() const { return booked_; }

 private:
  void FindFightComponents();
  bool Player1Won() const;
  void Show(eng::GameObject* button);  // activates it and adds it to the buttons of the reveal
  void PickButtons(const std::string& mode);
  void OpenOnlineFight();
  void DeclareResult();
  void CheckStagedMode(const std::string& mode);
  // The play-offs are over: the league files and preferences go, the quit button leads out.
  void EndPlayOffs(const progress::StagedMode& m, bool wonFinal, int share);
  void CheckCareer();
  void PaySilver();
  void WriteStatLines(int line);
  void PayMission(const ::MissionPrefab& mission);
  void PostFight(int fightStatus, int experience) const;

  Ending* ending_ = nullptr;
  SpawnScript* spawn_ = nullptr;
  InputScript* input1_ = nullptr;
  InputScript* input2_ = nullptr;
  bool lost_ = false;  // the declared result
  bool booked_ = false;
  std::shared_ptr<eng::NetProbe> probe_;
};

}  // namespace mma
