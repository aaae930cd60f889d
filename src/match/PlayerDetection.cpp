/*
 * Polls the physics world around the referee and turns what it finds into two opposite flags on
 * BehaviourSetup. OnEnable starts the loop, which calls Detect and then waits; Detect leaves the
 * angle test to InViewCone. When no tagged collider is in range, the flags keep their last values.
 */
#include "match/PlayerDetection.h"

#include <algorithm>
#include <cmath>

#include "match/BehaviourSetup.h"
#include "platform/Collider.h"
#include "platform/Physics.h"

namespace mma {

// The angle is compared with half the cone: a width of 40 accepts up to 20 degrees to either side,
// so a target at 30 is outside.
bool InViewCone(const eng::Vec3& eye, const eng::Vec3& forward, const eng::Vec3& target, float coneDegrees) {
  const eng::Vec3 to = target - eye;
  const float lengths = to.Length() * forward.Length();
  float degrees = 0;
  if (lengths > 1e-6f) {
    // Rounding can push the quotient slightly past 1, where acos would give NaN and a target
    // straight ahead would fail the test.
    const float c = std::clamp(eng::Dot(to, forward) / lengths, -1.0f, 1.0f);
    degrees = std::acos(c) * 57.29578f;
  }
  return degrees <= coneDegrees / 2;
}

void PlayerDetection::Start() {
  if (!behaviourSetup) behaviourSetup = GetComponentInParent<BehaviourSetup>();
}

// Showing the referee again starts the detection anew; hiding it stops the routine.
void PlayerDetection::OnEnable() { StartRoutine("DetectLoop", DetectLoop()); }

eng::Routine PlayerDetection::DetectLoop() {
  while (true) {
    Detect();
    co_await eng::Wait::Seconds(0.3f);
  }
}

void PlayerDetection::Detect() {
  // The loop starts from OnEnable and does not rely on Start having run, so a missing setup is
  // looked up again on each pass.
  if (!behaviourSetup) behaviourSetup = GetComponentInParent<BehaviourSetup>();
  if (!behaviourSetup) return;
  const eng::Vec3 eye = transform().position();
  const eng::Vec3 forward = transform().forward();
  gameObject()->world().GetSystem<eng::PhysicsWorld>().OverlapSphere(eye, range, hits_);
  for (const eng::Collider* c : hits_) {
    if (!c->gameObject()->CompareTag("Player")) continue;
    const bool seen = InViewCone(eye, forward, c->transform().position(), angle);
    behaviourSetup->isWondering = !seen;
    behaviourSetup->isChasing = seen;
  }
}

MMA_REGISTER_COMPONENT(PlayerDetection) {
  b.Field("behaviourSetup", &PlayerDetection::behaviourSetup)
      .Field("range", &PlayerDetection::range)
      .Field("angle", &PlayerDetection::angle);
  b.Method("Detect", &PlayerDetection::Detect);
}

}  // namespace mma
