#pragma once
// Hides its own object (a button's or an animation event's call).
#include "platform/Component.h"

class DisableSelf : public eng::Component {
  MMA_COMPONENT(DisableSelf)

  void DisableGOFunc();
};
