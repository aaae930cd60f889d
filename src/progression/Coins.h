#pragma once
// The older coin balance's component; nothing in the game earns coins, so it does nothing.
#include "platform/Component.h"

class Coins : public eng::Component {
  MMA_COMPONENT(Coins)

  int CurrentCoins = 0;

  void CalcCoins(int addBoost);
};
