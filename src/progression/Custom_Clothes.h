#pragma once
// The clothes panel of the customisation screen: gloves and shorts from the gloves available from
// the start or bought. The lightweight fighter steps through the gloves outside the sport-themed
// set; the middleweight fighter's gloves and the shorts step through the set's items together, at
// one shared position; the heavyweight fighter keeps its gloves.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/SkinScript.h"

namespace eng {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace eng

class Custom_Clothes : public eng::Component {
  MMA_COMPONENT(Custom_Clothes)

  // What the record stores at the shorts position 0, where the shorts are off; the fight's record
  // readers take it as no shorts.
  static constexpr const char* kNoShorts = "NoShorts";

  bool MultiplayerBool = false;
  std::vector<cosmetics::Item> AvaibleGloves;
  std::vector<std::string> AvaibleGloves_String_list;
  std::vector<eng::GameObject*> Avaible_Shorts;
  std::vector<std::string> Avaible_Shorts_String;
  std::string Fighter_File_Name;
  std::string GlovesName;
  std::string ShortsName;
  int Gloves_Counter = 0;
  eng::SkinnedMeshRenderer* PlayerMesh_KB = nullptr;
  eng::SkinnedMeshRenderer* PlayerMesh_Korvath = nullptr;
  int ShortsCounter = 0;
  eng::SkinnedMeshRenderer* ShortsMesh = nullptr;

  void Start() override;

  void Gloves_Change();
  void Shorts_Change();
  void RefreshAll();
};
