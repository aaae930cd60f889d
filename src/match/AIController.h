#pragma once
// A follow-and-flee mover on the referee's rigid body: beyond `followDistance` from the player it
// walks toward the player; with both fighters within `fleeDistance` it backs away along the sum of
// the two escape directions (up to twice `moveSpeed`); otherwise it stands. The walking bools of its
// animator follow the direction it moves in.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

namespace mma {

// The mover's direction for one step (not normalised when fleeing), and whether it follows.
struct RefereeMove {
  eng::Vec3 direction{};
  bool follow = false;
};
// Unit vector from `from` to `to`; zero when they are within 0.00001 of each other.
eng::Vec3 UnitToward(const eng::Vec3& from, const eng::Vec3& to);
RefereeMove RefereeMoveFor(const eng::Vec3& referee, const eng::Vec3& player, const eng::Vec3& opponent,
                           float followDistance, float fleeDistance);

class AIController : public eng::Component {
  MMA_COMPONENT(AIController)

  eng::GameObject* player = nullptr;
  eng::GameObject* opponent = nullptr;
  float followDistance = 5;
  float fleeDistance = 2;
  float moveSpeed = 3;
  float distanceToPlayer = 0;
  float distanceToOpponent = 0;
  eng::Animator* animator = nullptr;
  eng::Rigidbody* rb = nullptr;

  void Start() override;
  void FixedUpdate() override;

 private:
  void Animate(const eng::Vec3& d);
};

}  // namespace mma
