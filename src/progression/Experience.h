#pragma once
// Shows the online experience total "Experience" as a plain number, without separators.
#include "platform/Component.h"

class Experience : public eng::Component {
  MMA_COMPONENT(Experience)

  void Start() override;
};
