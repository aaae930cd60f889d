#pragma once
// The shorts store: shorts for gold or silver, previewed on the shorts of a model. In the online
// mode its panel opens at once with the online back button.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/CosmeticStore.h"
#include "progression/SkinScript.h"

namespace eng {
class GameObject;
class SkinnedMeshRenderer;
class Text;
}  // namespace eng

class Shorts_Store : public eng::Component {
  MMA_COMPONENT(Shorts_Store)

  std::vector<cosmetics::Item> ALL_Shorts_Prefab;  // every template of the folder
  std::vector<cosmetics::Item> ALL_AvaibleShorts;  // the offer, in template order
  std::string SavedString;
  std::vector<eng::GameObject*> Hide;
  std::vector<eng::GameObject*> Show;
  int SwipeCounterShorts = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* Short_Price_Text_Gold = nullptr;
  eng::Text* Short_Price_Text_Silver = nullptr;
  eng::GameObject* VisualBtnGO = nullptr;  // carries a ShowObjects
  eng::GameObject* BackBtn_Multiplayer_GO = nullptr;
  eng::GameObject* NormalBacktnGO = nullptr;
  eng::GameObject* Shorts_GO = nullptr;  // the store panel
  eng::SkinnedMeshRenderer* ShortsMesh = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void SwipeLeftShorts();
  void Hide_Show_GOS();
  void SwipeRightShorts();
  void BuyThisShort();

 private:
  cosmetic_store::Store Fields();
  void Preview(const cosmetics::Item* item);
};
