#pragma once
// One of the seventeen tips on a loading or menu text, the next one each time (kept under "Tips",
// so the rotation goes on across scenes and launches).
#include <string>
#include <vector>

#include "platform/Component.h"

class RandomGameTips : public eng::Component {
  MMA_COMPONENT(RandomGameTips)

  std::vector<std::string> TipList;

  void Awake() override;
  void Random_Tips();
};
