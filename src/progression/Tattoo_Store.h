#pragma once
// The tattoo store: tattoos for gold or silver, shown by price only.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/CosmeticStore.h"
#include "progression/SkinScript.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class Tattoo_Store : public eng::Component {
  MMA_COMPONENT(Tattoo_Store)

  std::vector<cosmetics::Item> ALL_Tattoo_Prefab;  // every template of the folder
  std::vector<cosmetics::Item> ALL_AvaibleTattoo;  // the offer, in template order
  std::string SavedString;
  std::vector<eng::GameObject*> Hide;
  std::vector<eng::GameObject*> Show;
  int SwipeCounterTattoo = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* Short_Price_Text_Gold = nullptr;
  eng::Text* Short_Price_Text_Silver = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void SwipeLeftTattoo();
  void Hide_Show_GOS();
  void SwipeRightTattoo();
  void BuyThisTattoo();

 private:
  cosmetic_store::Store Fields();
};
