#pragma once
// Sets a named trigger on the animator of its own object, when there is one.
#include <string>

#include "platform/Component.h"

class StopAnimatorOnClick : public eng::Component {
  MMA_COMPONENT(StopAnimatorOnClick)

  void SetTriggerName(std::string triggerName);
};
