#pragma once
// The fighters shown just before or after a fight (the career show and press scenes, the online
// pre-fight scene, the celebrations). So far it holds the two preview fighters on screen, which the
// scene switcher poses when the fight begins.
#include "platform/Component.h"

class FighterStats;

class Load_Career_Fighters : public eng::Component {
  MMA_COMPONENT(Load_Career_Fighters)

  eng::GameObject* PreviousPlayer1GO = nullptr;
  eng::GameObject* PreviousPlayer2GO = nullptr;
  // The player's fighter shown; the boosted-stat display reads it.
  FighterStats* Script_Prefab_Player1 = nullptr;
};
