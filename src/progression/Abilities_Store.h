/*
 * Holds the pack lists, the carousel position and the widget references that the store's methods
 * pass on to the pack_store helpers.
 */
#pragma once
// The pack store of ability points for gold (the carousel and buy of progression/PackStore.h).
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
}

class Abilities_Store : public eng::Component {
  MMA_COMPONENT(Abilities_Store)
  std::vector<int> AbillityPoints_Prices;
  std::vector<int> AbillityPointss;
  // May be null: Activate_Visual_Store then does nothing.
  eng::GameObject* AbillityPointss_GO = nullptr;
  // Shared by both swipes and the buy.
  int Swipe_Counter = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* AbillityPoints_Count_Text = nullptr;
  eng::Text* AbillityPoints_Price_Text = nullptr;
  // Optional: without it a buy still goes through, but no counter is recalculated.
  eng::GameObject* GlobalAbilitesGO = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void SwipeLeftAbillityPointss();
  void SwipeRightAbillityPointss();
  void BuyThisAbillityPoints();
};
