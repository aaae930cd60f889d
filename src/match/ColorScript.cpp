/*
 * Start sets red at once and then repeats ChangeColor, which shows the current step before
 * advancing it modulo 3.
 */
#include "match/ColorScript.h"

#include "platform/Material.h"

namespace mma {

eng::Color TintOfStep(int step) {
  switch (step % 3) {
    case 0:
      return {1, 0, 0, 1};
    case 1:
      return {0, 0, 1, 1};
    default:
      return {1, 1, 1, 1};
  }
}

void ColorScript::Start() {
  ChangeColor();
  // The routine is named by string, so it has to match the name registered below.
  InvokeRepeating("ChangeColor", 2.5f, 2.5f);
}

void ColorScript::ChangeColor() {
  if (LightMaterial) LightMaterial->SetColor("_TintColor", TintOfStep(step_));
  step_ = (step_ + 1) % 3;
}

MMA_REGISTER_COMPONENT(ColorScript) {
  b.Field("LightMaterial", &ColorScript::LightMaterial);
  b.Method("ChangeColor", &ColorScript::ChangeColor);
}

}  // namespace mma
