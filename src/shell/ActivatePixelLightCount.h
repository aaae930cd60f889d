#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class ActivatePixelLightCount : public eng::Component {
  MMA_COMPONENT(ActivatePixelLightCount)
};
