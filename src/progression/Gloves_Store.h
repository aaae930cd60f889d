#pragma once
// The gloves store: gloves of one set (the sport-themed set when KorvathBool is set, else the
// others) for gold or silver, previewed on the gloves, shorts and boots of a model. Every buy starts
// the progress upload at once.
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

class Gloves_Store : public eng::Component {
  MMA_COMPONENT(Gloves_Store)

  std::vector<cosmetics::Item> ALL_Gloves_Prefab;  // every template of the folder
  std::vector<cosmetics::Item> ALL_AvaibleGloves;  // the offer, in template order
  std::string SavedString;
  std::vector<eng::GameObject*> Hide;
  std::vector<eng::GameObject*> Show;
  int SwipeCounterGloves = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* Short_Price_Text_Gold = nullptr;
  eng::Text* Short_Price_Text_Silver = nullptr;
  eng::GameObject* udb = nullptr;  // the progress uploader (UploadDB)
  bool KorvathBool = false;
  eng::SkinnedMeshRenderer* GlovesMesh = nullptr;
  eng::SkinnedMeshRenderer* ShortsMesh = nullptr;
  eng::SkinnedMeshRenderer* BootsMesh = nullptr;

  void Start() override;
  void SwipeLeftGloves();
  void SwipeRightGloves();
  void Hide_Show_GOS();
  void BuyThisGloves();

 private:
  cosmetic_store::Store Fields();
  void Preview(const cosmetics::Item* item);
};
