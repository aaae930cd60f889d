#pragma once
// Saves the fighter shown by the challenge selection screen as final values, under the name the
// preference "Player1" holds.
#include <string>

#include "platform/Component.h"

class FighterStats;

class SaveFighter : public eng::Component {
  MMA_COMPONENT(SaveFighter)

  eng::GameObject* selection = nullptr;  // carries the challenge selection screen

  void Start() override;
  void SaveCurrentFighter();
  // Writes the record of Fighter under Fighter_File_Name; the owned-fighter registry is untouched.
  static void Save_Custom_SaveFile(FighterStats* Fighter, const std::string& Fighter_File_Name, bool FinalValues);
};
