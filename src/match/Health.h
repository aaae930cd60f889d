#pragma once
// Removal by health: the object takes its health from the scene's HealthManager at start and is
// destroyed once it is 0 or less. Nothing lowers it during a fight.
#include "platform/Component.h"

namespace mma {

class HealthManager;

class Health : public eng::Component {
  MMA_COMPONENT(Health)

  HealthManager* healthManager = nullptr;
  float health = 0;

  void Start() override;
  void Update() override;
};

}  // namespace mma
