#pragma once
// The counter of the offline ability points "AbillityPoints". It counts them only while a game
// mode is stored: without the game-mode entry it shows 0 and its refresh stores nothing.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class GlobalAbillityPoints : public eng::Component {
  MMA_COMPONENT(GlobalAbillityPoints)

  std::string AbillityPointsString;
  int StringINt = 0;
  std::string showAbillityPoints;

  static constexpr const char* kKey = mma::keys::pref::AbillityPoints;

  void Start() override;
  void CalcAbillityPoints(int AbillityPoints_Cost);

 private:
  void Render(int value);
};
