#pragma once
// The fighter choice of the challenges, tournaments and the league. The owned-fighter loader on
// the same object fills YourFighters with record-applied copies and then calls StartChallange;
// browsing shows each fighter with its permanent boost and stores it as "Player1", and the start
// button writes the mode's fighter entry (for a tournament also the seven drawn opponents).
// In the bracket scene the list is filled but nothing is shown.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Button;
class Image;
class SkinnedMeshRenderer;
class Template;
class Text;
}  // namespace eng
class FighterStats;

class ChallengeSelection : public eng::Component {
  MMA_COMPONENT(ChallengeSelection)

  eng::GameObject* Player1GO = nullptr;
  std::vector<eng::GameObject*> All_Avaible_In_This_Category;
  std::vector<eng::GameObject*> YourFighters;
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
  FighterStats* Script_Prefab_Player1 = nullptr;
  int Player1Counter = 0;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  std::vector<const eng::Template*> TournamentFighters_LW;
  std::vector<const eng::Template*> TournamentFighters_MW;
  std::vector<const eng::Template*> TournamentFighters_HW;
  std::vector<const eng::Template*> TournamentFighters_Rumble;
  // A class nobody can enter (the heavyweights are never owned): the start button is hidden and
  // this notice is shown.
  eng::Button* StartButton = nullptr;
  eng::GameObject* NoFighterGO = nullptr;

  static constexpr int kTournamentOpponents = 7;

  // Reads the stored game mode and fills the screen for it.
  void StartChallange();
  // Offers every owned fighter in the light, middle and open classes and the league; none else.
  void CheckGameMode(std::string GameModeString);
  void Player1SwipeL();
  void Player1SwipeR();
  void CreatePlayer1(eng::GameObject* List_Player, eng::GameObject* Player_GO);
  void ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script, eng::GameObject* PlayerGO);
  // The start button: writes the entries of the stored mode; the button's own switcher leaves.
  void Save_Player_When_Click_On_Start();
  // Shuffles in place through the world's seeded random source, so a seeded journey draws the same.
  static std::vector<const eng::Template*>& Fisher_Yates_CardDeck_Shuffle(std::vector<const eng::Template*>& aList);

 private:
  std::vector<const eng::Template*>* CandidatesOf(const std::string& mode);
  void ShowNoFighter();
  void EnterTournament(const std::string& mode, const std::string& name);
};
