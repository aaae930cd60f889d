#pragma once
// The hair panel of the customisation screen: hair (bought for silver or gold), beard, hair colour
// and beard colour. The hair set, an object holding every hair and beard the models can wear, is
// moved onto the head of the model being edited; the chosen hair and beard are switched on in it.
// A loaded beard takes the record's beard colour when it has one, else the hair colour.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "progression/SkinScript.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

class Custom_Hairs_Beards : public eng::Component {
  MMA_COMPONENT(Custom_Hairs_Beards)

  bool MultiplayerBool = false;
  eng::GameObject* PlayerGO = nullptr;  // searched at any depth for a hair or beard by name
  std::vector<cosmetics::Item> AllHairs_Prefab;
  std::vector<eng::GameObject*> AllHairs;
  std::vector<eng::GameObject*> AllBeards;
  std::vector<std::string> Avaible_Hairs;
  std::vector<std::string> shopHairs;
  std::vector<std::string> Avaible_Beards;
  std::vector<cosmetics::Item> AllBeards_Prefab;
  eng::Image* ownedHairImage = nullptr;
  eng::GameObject* HairsPrefabGO = nullptr;  // the hair set
  eng::GameObject* KB_HeadGO = nullptr;
  eng::GameObject* Korvath_HeadGO = nullptr;
  std::string currentHairString;
  int Hair_Counter = 0;
  eng::GameObject* Find_Hair = nullptr;
  eng::GameObject* buyHairBtn = nullptr;
  eng::Text* priceText = nullptr;
  eng::GameObject* silverIMG = nullptr;
  eng::GameObject* goldIMG = nullptr;
  std::optional<cosmetics::Item> currentHairPrefab;
  int Beard_Counter = 0;
  eng::GameObject* Find_Beard = nullptr;
  int Color_Counter = 0;
  eng::GameObject* DummyGO = nullptr;  // its FighterStats turns colour values into tints
  std::string Fighter_File_Name;
  int Color_Beard_Counter = 0;
  int ColorSwitchInt = 0;
  eng::Color HairColorSetup{};

  // Beard objects of the hair set; every other child but "mixamorig:Head" is a hair. "Beard Full"
  // and "Beard Goatee" are the content's own beards.
  static bool IsBeardName(const std::string& name);

  void Start() override;

  void ChangeHairs();
  void BuyThisSkin();
  void ChangeBeard();
  void Change_Hair_Color();
  void Change_Beard_Color();
  void ColorSwitchFunc();
  void RefreshAll();

 private:
  eng::Color Tint(int value);
  void LoadRecord();
  void RebuildHairs();
  eng::GameObject* FindPart(const std::string& name) const;
};
