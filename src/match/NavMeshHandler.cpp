/*
 * Sets the walking speed and stopping distance once at start, and does nothing without an agent.
 */
#include "match/NavMeshHandler.h"

#include "platform/NavAgent.h"

namespace mma {

void NavMeshHandler::Start() {
  agent = GetComponent<eng::NavAgent>();
  if (!agent) return;
  agent->speed = 3.5f;
  agent->stoppingDistance = 0;
}

MMA_REGISTER_COMPONENT(NavMeshHandler) { b.Field("agent", &NavMeshHandler::agent); }

}  // namespace mma
