#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class TweenMaterialFade : public eng::Component {
  MMA_COMPONENT(TweenMaterialFade)
};
