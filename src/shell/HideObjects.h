#pragma once
// Hides its one object (a button's or an animation event's call).
#include "platform/Component.h"

class HideObjects : public eng::Component {
  MMA_COMPONENT(HideObjects)

  eng::GameObject* HideGO = nullptr;

  void HideThisGO();
};
