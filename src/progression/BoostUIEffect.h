#pragma once
// Shows its effect object whenever its own object becomes active.
#include "platform/Component.h"
class BoostUIEffect : public eng::Component {
  MMA_COMPONENT(BoostUIEffect)
  eng::GameObject* BoostEffect = nullptr;
  void OnEnable() override;
};
