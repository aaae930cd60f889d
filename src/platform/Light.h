#pragma once
// A light of the scene: its colour, intensity and range (point and spot lights).
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Light : public Component {
  MMA_COMPONENT(Light)
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;
};

}  // namespace eng
