#pragma once
// The customisation screen's choice of the edited fighter: the record of the weight class the
// player picked ("Current_Custom_Fighter"), or the online fighter's; created from its template when
// missing, loaded into the dummy fighter, shown in the header and on the header's model. The three
// weight-class buttons switch the edited fighter and refresh the other panels of the screen.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class GameObject;
class Image;
class Template;
class Text;
}  // namespace eng
class FighterStats;

class Create_CustomizeCharacter : public eng::Component {
  MMA_COMPONENT(Create_CustomizeCharacter)

  bool MultiplayerBool = false;
  std::vector<const eng::Template*> AllFighters;
  const eng::Template* Light_Weight = nullptr;
  const eng::Template* Middle_Weight = nullptr;
  const eng::Template* Heavy_Weight = nullptr;
  eng::GameObject* TestDummyGO = nullptr;
  eng::Text* Player1Country = nullptr;
  eng::Text* Player1Style = nullptr;
  eng::Text* Player1Name = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  std::vector<eng::Image*> WeightImageList;  // lightweight, middleweight, heavyweight
  eng::GameObject* Player1GO = nullptr;
  FighterStats* DummyFighter = nullptr;

  void Start() override;

  void ShowLightWeight();
  void ShowMiddleWeight();
  void ShowHeavyWeight();

  // Writes a new record of the template's values (hair colour value 15); not in the registry.
  static void CreateRecord(const eng::Template& tpl, const std::string& record);

 private:
  void PickTemplates();
  const eng::Template* TemplateOf(int weightClass) const;
  void LoadDummy(const std::string& record);
  void SetWeightFlags(int weightClass);
  void ShowHeader();
  void Switch(int weightClass);
};
