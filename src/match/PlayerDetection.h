#pragma once
// The referee's eyes: every 0.3 s while shown, looks for objects tagged "Player" within `range`;
// one inside the view cone (`angle` wide, around the forward direction) switches the referee to
// chasing, one outside back to wandering. The last collider tested decides.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Collider;
}

namespace mma {

class BehaviourSetup;

// Whether a target lies within the view cone of full width coneDegrees around forward; a target at
// the eye itself counts as inside.
bool InViewCone(const eng::Vec3& eye, const eng::Vec3& forward, const eng::Vec3& target, float coneDegrees);

class PlayerDetection : public eng::Component {
  MMA_COMPONENT(PlayerDetection)

  BehaviourSetup* behaviourSetup = nullptr;
  float range = 7;
  float angle = 40;

  void Start() override;
  void OnEnable() override;
  void Detect();

 private:
  eng::Routine DetectLoop();
  std::vector<eng::Collider*> hits_;
};

}  // namespace mma
