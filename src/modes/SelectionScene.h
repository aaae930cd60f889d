#pragma once
// The versus and selection screen. Kept disabled in its scene until the owned-fighter loader on
// the same object has appended the owned fighters to Light_Weight_list and enabled it.
#include <vector>

#include "platform/Component.h"

class FighterStats;

class SelectionScene : public eng::Component {
  MMA_COMPONENT(SelectionScene)

  std::vector<eng::GameObject*> Light_Weight_list;
  // The two preview fighters on screen; the scene switcher poses them when the fight is chosen.
  eng::GameObject* PreviousPlayer1GO = nullptr;
  eng::GameObject* PreviousPlayer2GO = nullptr;
  // The player's fighter shown; the boosted-stat display reads it.
  FighterStats* Script_Prefab_Player1 = nullptr;
};
