#pragma once
// The counter of the pool of permanent boosts: shows the preference "PermanentBoosts" on the text of its object, with
// "." as thousands separator, and spends from it. The caller tests the balance before it spends; a cost of 0 redraws.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class GlobalPermanentBoost : public eng::Component {
  MMA_COMPONENT(GlobalPermanentBoost)

  std::string PermanentBoostsString;
  int StringINt = 0;
  std::string showPermanentBoosts;

  static constexpr const char* kKey = mma::keys::pref::PermanentBoosts;

  void Start() override;
  void CalcPermanentBoosts(int PermanentBoosts_Cost);

 private:
  void Render(int value);
};
