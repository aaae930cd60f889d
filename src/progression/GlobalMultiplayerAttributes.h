#pragma once
// The counter of the online fighter's ability points "MultiplayerAbillityPoints", and the buy of
// such points for a fixed 2000 gold.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

namespace eng {
class AudioSource;
}

class GlobalMultiplayerAttributes : public eng::Component {
  MMA_COMPONENT(GlobalMultiplayerAttributes)

  eng::GameObject* udb = nullptr;  // carries the progress uploader, told to upload after a buy
  std::string AbillityPointsString;
  int StringINt = 0;
  std::string showAbillityPoints;
  eng::AudioSource* cashSound = nullptr;
  eng::GameObject* FakeGO = nullptr;  // a second counter of the same points, refreshed too

  static constexpr const char* kKey = mma::keys::pref::MultiplayerAbillityPoints;
  static constexpr int kBuyPrice = 2000;

  void Start() override;
  void CalcAbillityPoints(int AbillityPoints_Cost);
  void Fake_Buy_Points(int Amount_That_You_Buy);

 private:
  void Render(int value);
};
