/*
 * Holds the scene-filled lists, the carousel position and the objects that a purchase updates.
 */
#pragma once
// The pack store of permanent boosts for gold (the carousel and buy of progression/PackStore.h).
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
}

class PermanentBoost : public eng::Component {
  MMA_COMPONENT(PermanentBoost)
  std::vector<int> PermanentBoost_Prices;
  // Paired by index with PermanentBoost_Prices: entry 2 here is sold at price 2.
  std::vector<int> PermanentBoosts;
  eng::GameObject* PermanentBoosts_GO = nullptr;
  // Index of the pack a purchase takes; the swipes wrap it within the packs on sale.
  int Swipe_Counter = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* PermanentBoost_Count_Text = nullptr;
  eng::Text* PermanentBoost_Price_Text = nullptr;
  eng::GameObject* GlobalPermanentBoostGO = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void SwipeLeftPermanentBoosts();
  void SwipeRightPermanentBoosts();
  void BuyThisPermanentBoost();
};
