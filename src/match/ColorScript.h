#pragma once
// A light's tint cycling red, blue, white: the first colour at start, the next every 2.5 s.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Material;
}

namespace mma {

// Colour n of the cycle (n counted from 0): red, blue, white, red...
eng::Color TintOfStep(int step);

class ColorScript : public eng::Component {
  MMA_COMPONENT(ColorScript)

  eng::Material* LightMaterial = nullptr;

  void Start() override;
  void ChangeColor();

 private:
  int step_ = 0;
};

}  // namespace mma
