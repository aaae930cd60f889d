#pragma once
// The counter of the silver (despite its name): shows the preference "Silver" on the text of its object, with "." as
// thousands separator, and spends from it. The caller tests the balance before it spends; a cost
// of 0 redraws.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class GlobalExpScript : public eng::Component {
  MMA_COMPONENT(GlobalExpScript)

  std::string SilverString;
  int StringINt = 0;
  std::string showSilver;

  static constexpr const char* kKey = mma::keys::pref::Silver;

  void Start() override;
  void CalcSilver(int Silver_Cost);

 private:
  void Render(int value);
};
