/*
 * Reads the current world's clock afresh on each call, with fixed fallback values while there is
 * no world.
 */
#include "platform/Time.h"

#include "platform/World.h"

namespace eng::Time {
namespace {
const World::Clock* C() { return World::HasCurrent() ? &World::Current().clock : nullptr; }
}  // namespace

// During a fixed step this is the fixed clock, so code run from either kind of update reads the
// matching time.
float time() { return C() ? static_cast<float>(C()->inFixedStep ? C()->fixedTime : C()->time) : 0.0f; }
float deltaTime() { return C() ? C()->deltaTime : 0.0f; }
float unscaledDeltaTime() { return C() ? C()->unscaledDeltaTime : 0.0f; }
float unscaledTime() { return C() ? static_cast<float>(C()->unscaledTime) : 0.0f; }
float realtimeSinceStartup() { return unscaledTime(); }
float fixedDeltaTime() { return C() ? C()->fixedDeltaTime : 0.02f; }
float fixedTime() { return C() ? static_cast<float>(C()->fixedTime) : 0.0f; }
float timeScale() { return C() ? C()->timeScale : 1.0f; }
// A negative scale becomes 0; without a world the call does nothing.
void SetTimeScale(float scale) {
  if (World::HasCurrent()) World::Current().clock.timeScale = scale < 0.0f ? 0.0f : scale;
}
long frameCount() { return C() ? C()->frameCount : 0; }
long fixedStepCount() { return C() ? C()->fixedSteps : 0; }

}  // namespace eng::Time
