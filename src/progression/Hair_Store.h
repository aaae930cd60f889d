#pragma once
// The hair store: hairs for gold or silver, previewed by showing the hair under the head bone of a
// model whose direct children are the hair models.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/CosmeticStore.h"
#include "progression/SkinScript.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class Hair_Store : public eng::Component {
  MMA_COMPONENT(Hair_Store)

  std::vector<cosmetics::Item> ALL_Hairs_Prefab;  // every template of the folder
  std::vector<cosmetics::Item> ALL_AvaibleHairs;  // the offer, in template order
  std::string SavedString;
  std::vector<eng::GameObject*> Hide;
  std::vector<eng::GameObject*> Show;
  int SwipeCounterHairs = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* Short_Price_Text_Gold = nullptr;
  eng::Text* Short_Price_Text_Silver = nullptr;
  eng::GameObject* HeadPlayer1Bone = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void Hide_Show_GOS();
  void SwipeLeftHairs();
  void SwipeRightHairs();
  void BuyThisHair();

 private:
  cosmetic_store::Store Fields();
  void Preview(const cosmetics::Item* item);
};
