#pragma once
// The fighter choice of the challenges, tournaments and the league. The owned-fighter loader on
// the same object fills YourFighters with record-applied copies and then calls StartChallange.
#include <string>
#include <vector>

#include "platform/Component.h"

class FighterStats;

class ChallengeSelection : public eng::Component {
  MMA_COMPONENT(ChallengeSelection)

  eng::GameObject* Player1GO = nullptr;
  std::vector<eng::GameObject*> All_Avaible_In_This_Category;
  std::vector<eng::GameObject*> YourFighters;
  FighterStats* Script_Prefab_Player1 = nullptr;
  int Player1Counter = 0;
  eng::GameObject* PreviousPlayer1GO = nullptr;

  // Reads the stored game mode and fills the screen for it.
  void StartChallange();
  // Offers every owned fighter in the light, middle and open classes and the league; none else.
  void CheckGameMode(std::string GameModeString);
};
