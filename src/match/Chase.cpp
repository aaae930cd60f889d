/*
 * Each frame the agent is sent to the player's current position, so the chase follows a moving
 * target; the player is looked up just once, in Start.
 */
#include "match/Chase.h"

#include "match/BehaviourSetup.h"
#include "match/NavMeshHandler.h"
#include "platform/NavAgent.h"
#include "platform/World.h"

namespace mma {

void Chase::Start() {
  if (!behaviourSetUp) behaviourSetUp = GetComponent<BehaviourSetup>();
  if (!navHandler) navHandler = GetComponent<NavMeshHandler>();
  player = gameObject()->world().FindWithTag("Player");
}

void Chase::Update() {
  // The pointer from Start can outlive its object, hence the destroyed() test beside the null
  // test.
  if (!behaviourSetUp || !behaviourSetUp->isChasing || !player || player->destroyed()) return;
  if (!navHandler || !navHandler->agent) return;
  navHandler->agent->SetDestination(player->transform().position());
}

MMA_REGISTER_COMPONENT(Chase) {
  b.Field("behaviourSetUp", &Chase::behaviourSetUp)
      .Field("navHandler", &Chase::navHandler)
      .Field("player", &Chase::player);
}

}  // namespace mma
