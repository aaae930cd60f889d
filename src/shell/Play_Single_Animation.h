#pragma once
// Plays an animator state by name on its own object.
#include <string>

#include "platform/Component.h"

class Play_Single_Animation : public eng::Component {
  MMA_COMPONENT(Play_Single_Animation)

  void Play_Animation(std::string AnimatonName);
};
