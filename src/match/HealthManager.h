#pragma once
// The scene's health setting for objects that carry `Health` (the object tagged "HealthManager").
#include "platform/Component.h"

namespace mma {

class HealthManager : public eng::Component {
  MMA_COMPONENT(HealthManager)

  float healthOverride = 100;
};

}  // namespace mma
