#pragma once
// The first-launch set-up: the default fight pair, the starting currencies, the player's own
// lightweight fighter (record and registry entry) and the current career fighter; on every launch
// it makes sure the online fighter's record exists.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Template;
class Text;
}  // namespace eng

class CreateNewPlayer : public eng::Component {
  MMA_COMPONENT(CreateNewPlayer)

  eng::GameObject* uploadMultiplayer_Script = nullptr;  // carries the online fighter uploader
  std::vector<const eng::Template*> AllFighters;
  const eng::Template* Light_Weight = nullptr;
  const eng::Template* Middle_Weight = nullptr;
  const eng::Template* Heavy_Weight = nullptr;
  const eng::Template* Multiplayer = nullptr;
  eng::Text* SilverText_global = nullptr;
  eng::Text* GoldText = nullptr;

  // The fight pair written before any fight was chosen.
  static constexpr const char* kDefaultPlayer = "My_LW_Fighter";
  static constexpr const char* kDefaultOpponent = "Sam_Rookie";
  static constexpr int kStartStat = 160;

  void Start() override;
  void CreateMultiplayerFighter();
  void CreateNewFighters();
  // The two record writers: the lightweight one and the online one.
  static void Save_Custom_SaveFile(const eng::Template* Fighter, const std::string& Fighter_File_Name);
  static void Save_Custom_SaveFile_Multiplayer(const eng::Template* Fighter, const std::string& Fighter_File_Name);

 private:
  void FindCustomTemplates();
  void CreateLightweightIfMissing();
};
