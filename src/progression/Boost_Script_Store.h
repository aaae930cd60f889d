#pragma once
// The pack store of boost points for silver (the carousel and buy of progression/PackStore.h).
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
}

class Boost_Script_Store : public eng::Component {
  MMA_COMPONENT(Boost_Script_Store)
  std::vector<int> Boost_Prices;
  std::vector<int> Boosts;
  eng::GameObject* Boosts_GO = nullptr;
  int Swipe_Counter = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* Boost_Count_Text = nullptr;
  eng::Text* Boost_Price_Text = nullptr;
  eng::GameObject* Global_BoostGO = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void SwipeLeftBoosts();
  void SwipeRightBoosts();
  void BuyThisBoost();
};
