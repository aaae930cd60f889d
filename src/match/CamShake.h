#pragma once
// A random shake of a camera's local position for shakeDuration seconds, shrinking the time left by
// frame time x decreaseFactor, then back to where it stood when the component was enabled.
#include "platform/Component.h"
#include "platform/Math.h"

namespace mma {

class CamShake : public eng::Component {
  MMA_COMPONENT(CamShake)

  eng::GameObject* camTransform = nullptr;  // the object to shake; its own when none is set
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  eng::Vec3 originalPos{};

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

// A point drawn uniformly inside the unit sphere.
eng::Vec3 RandomInsideUnitSphere();

}  // namespace mma
