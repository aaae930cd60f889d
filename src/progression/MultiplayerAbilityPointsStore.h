#pragma once
// The store of online ability points: its offer 0 is 100 points for gold, bought through the
// online point counter (which charges 2000 gold and refuses below that).
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class GlobalGoldScript;
class GlobalMultiplayerAttributes;

class MultiplayerAbilityPointsStore : public eng::Component {
  MMA_COMPONENT(MultiplayerAbilityPointsStore)

  int productID = 0;
  std::vector<float> prices;
  std::vector<int> amount;
  eng::Text* priceText = nullptr;
  eng::Text* amountText = nullptr;
  eng::Image* goldIcon = nullptr;
  GlobalGoldScript* GoldScript = nullptr;
  GlobalMultiplayerAttributes* GMA = nullptr;

  void Start() override;
  void CheckProducts();
  void ChangeProductLeft();
  void ChangeProductRight();
  void BuyProduct();

 private:
  void Step(int by);
};
