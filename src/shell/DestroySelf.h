#pragma once
// Removes its own object as soon as it starts.
#include "platform/Component.h"

class DestroySelf : public eng::Component {
  MMA_COMPONENT(DestroySelf)

  void Start() override;
};
