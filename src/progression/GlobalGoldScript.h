#pragma once
// The counter of the gold: shows the preference "Gold" on the text of its object, with "." as
// thousands separator, and spends from it. The caller tests the balance before it spends; a cost
// of 0 redraws.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class GlobalGoldScript : public eng::Component {
  MMA_COMPONENT(GlobalGoldScript)

  std::string GoldString;
  int StringINt = 0;
  std::string showGold;

  static constexpr const char* kKey = mma::keys::pref::Gold;

  void Start() override;
  void CalcGold(int Gold_Cost);

 private:
  void Render(int value);
};
