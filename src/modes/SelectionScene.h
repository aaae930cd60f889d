#pragma once
// The versus screen in front of a fight: quick fights (both sides browsed), online fights (the
// online fighter against the generated opponent) and the fixed pairs of the challenges,
// tournaments and play-offs. Every side shown is written to "Player1" or "Player2", so the pair on
// screen is the pair the fight scene reads; the opponent gets the strength rule of its mode first
// (modes/OpponentStrength.h).
//
// Kept disabled in its scene until the owned-fighter loader on the same object has appended the
// owned fighters to Light_Weight_list and enabled it; the opening step runs at Start.
//
// A side whose fighter has no template stays empty with a warning, and the fight button (a
// switcher with SelectionSceneBool) refuses while either side is empty: a fight with a stale pair
// from an earlier visit would not be the pair on screen.
#include <string>
#include <vector>

#include "fighters/Moves.h"
#include "platform/Component.h"

namespace eng {
class Image;
class Template;
class Text;
}  // namespace eng
class FighterStats;

class SelectionScene : public eng::Component {
  MMA_COMPONENT(SelectionScene)

  // The online move data of the opponent-strength step.
  std::vector<Moves> opponentMoves;
  std::vector<Moves> ourMoves;
  std::vector<int> ourMoveLevels;
  int ourMoveLevelAverage = 0;
  bool PlayOffsBool = false;
  bool MultiplayerBool = false;  // set by the online opponent generator, never by this screen
  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;
  std::vector<const eng::Template*> AllFighters;
  eng::Text* Player1Name = nullptr;
  eng::Text* Player1SurName = nullptr;
  eng::Text* Player1Power = nullptr;
  eng::Text* Player1Health = nullptr;
  eng::Text* Player1Speed = nullptr;
  eng::Text* Player1Stamina = nullptr;
  eng::Text* Player1Defence = nullptr;
  eng::Text* Player1TotalStrength = nullptr;
  eng::Text* Player1Country = nullptr;
  eng::Text* Player1Style = nullptr;
  eng::Image* Player1WeightClassImage = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  // The player's shown fighter; the boosted-stat display and the fighter-unlock button read it.
  FighterStats* Script_Prefab_Player1 = nullptr;
  int Player1Counter = 0;
  // The two preview models on screen; the scene switcher poses them when the fight is chosen.
  eng::GameObject* PreviousPlayer1GO = nullptr;
  eng::Text* Player2Name = nullptr;
  eng::Text* Player2SurName = nullptr;
  eng::Text* Player2Power = nullptr;
  eng::Text* Player2Health = nullptr;
  eng::Text* Player2Speed = nullptr;
  eng::Text* Player2Stamina = nullptr;
  eng::Text* Player2Defence = nullptr;
  eng::Text* Player2TotalStrength = nullptr;
  eng::Text* Player2Country = nullptr;
  eng::Text* Player2Style = nullptr;
  eng::Image* Player2WeightClassImage = nullptr;
  eng::Image* Player2FlagImage = nullptr;
  int Player2Counter = 0;
  FighterStats* Script_Prefab_Player2 = nullptr;
  eng::GameObject* PreviousPlayer2GO = nullptr;
  eng::GameObject* UnlockBorder_Challenge = nullptr;
  // The player's list (owned copies first, then the quick-fight templates, every weight class) and
  // the opponent list (every quick-fight template).
  std::vector<eng::GameObject*> Light_Weight_list;
  std::vector<eng::GameObject*> Light_Weight_list_Player2;
  int FighterInt = 0;  // 1 + index of the stored player fighter found at start, else 0
  eng::GameObject* LoadSpecialAbilltiesScript = nullptr;
  int NoFighterFound = 0;  // opponent-list entries that matched the stored opponent at start
  float TotalStrengthPlayer1 = 0;  // the player's shown total: stats plus permanent boost
  bool ChallangeBool = false;
  bool TournamentBool = false;
  eng::GameObject* RecalcBoosts = nullptr;  // the boost display, when the screen has one
  int WeightClass_Counter = 0;
  eng::Image* Player1_WeightClassImage = nullptr;
  int WeightClass_Counter_Player2 = 0;
  eng::Image* Player2_WeightClassImage = nullptr;

  void Start() override;

  void CheckGameMode(const std::string& GameModeString);
  void ShowFighters_QuickFight();

  void Player1SwipeL();
  void Player1SwipeR();
  void Player2SwipeL();
  void Player2SwipeR();
  void SwipeL_WeightClass_player1();
  void SwipeR_WeightClass_player1();
  void SwipeL_WeightClass_player2();
  void SwipeR_WeightClass_player2();
  void Check_WeightClass_Left(int Weight_C_Counter);
  void Check_WeightClass_Right(int Weight_C_Counter);
  void Check_WeightClass_Left_Player2(int Weight_C_Counter);
  void Check_WeightClass_Right_Player2(int Weight_C_Counter);

  void CreatePlayer1(eng::GameObject* List_Player, eng::GameObject* Player_GO);
  void CreatePlayer2(eng::GameObject* List_Player, eng::GameObject* Player_GO);

  // This screen's record reader: no shorts, eyes or tattoo, PantsBool as stored, and the fighter
  // always marked as the player's own (the online pair included).
  static void Load_Saved_Script_Prefab_Player1_To_GO(eng::GameObject* PrefabGO, const std::string& Player_SaveFileName);

  // The play-off rule: computes (or restores) the opponent's values and shows them itself.
  void CalcCurrentOpponentStrength();
  // The online opponent's move levels, written after the wait.
  eng::Routine UpdateMovesOpponent(float waitTime);
  // Stores its argument; nothing reads the entry (a button may call it).
  void SaveMultiplayerOppoenentStrenght(int StrenghtInt);

  // Both sides show a fighter; the fight button refuses otherwise.
  bool PairShown() const { return Script_Prefab_Player1 && Script_Prefab_Player2; }

 private:
  void RefreshBoosts();
  void ShowFixedPair(const std::string& playerName, const std::string& opponentName);
  eng::GameObject* SpawnFighter(const std::string& name);
  eng::GameObject* SpawnOnlineOpponent(const std::string& name);
  void ShowDefaultOpponent();
  void ReadOurMoves(const FighterStats& player);
  void ReadOpponentMoves(const FighterStats& opponent);
  void StartEnergyTimer();
  void ApplyStrengthRules(FighterStats& opponent);
  std::string CountryNameOf(const std::string& code, const std::string& fallback);
  eng::GameObject* ShowPreview(FighterStats& f, eng::GameObject* holder, eng::GameObject* previous,
                               const char* controller);
};
