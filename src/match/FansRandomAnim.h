#pragma once
// A fan figure of the crowd: plays one of its two cheers at start and again each time its interval
// has passed, each cheer with even odds.
#include "platform/Component.h"

namespace eng {
class Animator;
}

namespace mma {

class FansRandomAnim : public eng::Component {
  MMA_COMPONENT(FansRandomAnim)

  eng::Animator* FanAnimC = nullptr;
  float IntervallTime = 5.0f;
  float timer = 0;

  void Start() override;
  void Update() override;
  void RandomAnim();
};

}  // namespace mma
