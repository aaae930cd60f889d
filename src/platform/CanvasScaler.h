#pragma once
// How a canvas would scale to the screen: a reference resolution, matched by width (0) or height
// (1) or in between. Kept as state for the renderer; headless layout stays at one unit per pixel.
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {

class CanvasScaler : public Component {
  MMA_COMPONENT(CanvasScaler)
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.0f;
};

}  // namespace eng
