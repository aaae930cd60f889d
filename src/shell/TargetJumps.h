#pragma once
// A row of target markers shown one after the other, one every 0.4 s, round and round.
#include <vector>

#include "platform/Component.h"

class TargetJumps : public eng::Component {
  MMA_COMPONENT(TargetJumps)

  int CounterInt = 0;
  std::vector<eng::GameObject*> Targets;
  float Timer = 0;

  void Update() override;
};
