/*
 * Steers the referee once per physics step. RefereeMoveFor picks a direction from three positions
 * without touching the scene, then FixedUpdate applies it as velocity, turns the body and passes
 * it to Animate.
 */
#include "match/AIController.h"

#include "platform/Animator.h"
#include "platform/Rigidbody.h"

namespace mma {

eng::Vec3 UnitToward(const eng::Vec3& from, const eng::Vec3& to) {
  const eng::Vec3 d = to - from;
  const float l = d.Length();
  // Points that nearly coincide have no direction, and dividing by their distance would blow up.
  return l < 0.00001f ? eng::Vec3{} : d * (1.0f / l);
}

RefereeMove RefereeMoveFor(const eng::Vec3& referee, const eng::Vec3& player, const eng::Vec3& opponent,
                           float followDistance, float fleeDistance) {
  const float toPlayer = eng::Distance(referee, player);
  const float toOpponent = eng::Distance(referee, opponent);
  // Following is tested first, so with the default distances a player 6 away is followed even when
  // the opponent is 1 away.
  if (toPlayer > followDistance) return {UnitToward(referee, player), true};
  if (toPlayer < fleeDistance && toOpponent < fleeDistance) {
    // Escape directions may cancel: standing midway between the fighters gives zero, while both on
    // the same side add up to nearly 2.
    return {UnitToward(player, referee) + UnitToward(opponent, referee), false};
  }
  return {};
}

void AIController::Start() {
  // References already set are kept.
  if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
  if (!rb) rb = GetComponent<eng::Rigidbody>();
}

void AIController::FixedUpdate() {
  if (!player || !opponent) return;
  const eng::Vec3 here = transform().position();
  const eng::Vec3 p = player->transform().position();
  const eng::Vec3 o = opponent->transform().position();
  distanceToPlayer = eng::Distance(here, p);
  distanceToOpponent = eng::Distance(here, o);
  const RefereeMove move = RefereeMoveFor(here, p, o, followDistance, fleeDistance);
  // Replaces the whole velocity, so a zero direction stops the body instead of letting it coast.
  if (rb) rb->velocity = move.direction * moveSpeed;
  if (move.follow) {
    transform().LookAt(p);
  } else if (move.direction.SqrLength() > 0) {
    transform().SetRotation(eng::Quat::LookRotation(move.direction));
  }
  // Comes after the turn because Animate measures against the new facing.
  Animate(move.direction);
}

void AIController::Animate(const eng::Vec3& d) {
  if (!animator) return;
  // At unit length a diagonal gives 0.707 on both axes, so two bools can be on together.
  if (d.Length() > 0.1f) {
    const float ahead = eng::Dot(d, transform().forward());
    const float side = eng::Dot(d, transform().right());
    animator->SetBool("Forward", ahead > 0.5f);
    animator->SetBool("Backward", ahead < -0.5f);
    animator->SetBool("Left", side < -0.5f);
    animator->SetBool("Right", side > 0.5f);
    animator->SetBool("Idle", false);
  } else {
    animator->SetBool("Forward", false);
    animator->SetBool("Backward", false);
    animator->SetBool("Left", false);
    animator->SetBool("Right", false);
    animator->SetBool("Idle", true);
  }
}

MMA_REGISTER_COMPONENT(AIController) {
  b.Field("player", &AIController::player)
      .Field("opponent", &AIController::opponent)
      .Field("followDistance", &AIController::followDistance)
      .Field("fleeDistance", &AIController::fleeDistance)
      .Field("moveSpeed", &AIController::moveSpeed)
      .Field("distanceToPlayer", &AIController::distanceToPlayer)
      .Field("distanceToOpponent", &AIController::distanceToOpponent)
      .Field("animator", &AIController::animator)
      .Field("rb", &AIController::rb);
}

}  // namespace mma
