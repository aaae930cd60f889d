/*
 * Turns trigger entries and exits into the blocked flag, filtering out the referee's colliders,
 * and has corner cubes start the path refresh on the linked Wonder component.
 */
#include "match/BlockAIPath.h"

#include "match/Wonder.h"
#include "platform/Collider.h"

namespace mma {

bool IsCornerCube(std::string_view name) {
  return name == "Cube 0 (1)" || name == "Cube (1) (2)" || name == "Cube (2) (3)" || name == "Cube (3) 0";
}

void BlockAIPath::OnEnable() { StartRoutine("ResetBlocked", ResetBlocked(3.0f)); }

eng::Routine BlockAIPath::ResetBlocked(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  blocked = false;
}

bool BlockAIPath::IsReferee(const eng::Collider& other) const {
  // Without a linked referee, no collider is filtered out.
  if (!refAI_WonderS) return false;
  const eng::Transform* referee = &refAI_WonderS->transform();
  // Walks up the parents, so a collider on a child object at any depth still counts as the
  // referee.
  for (const eng::Transform* t = &other.transform(); t; t = t->parent()) {
    if (t == referee) return true;
  }
  return false;
}

void BlockAIPath::Contact(const eng::Collider& other, bool entered) {
  if (IsReferee(other)) return;
  blocked = entered;
  // The refresh routine is started on the referee's own component, so it is skipped while that
  // object is inactive.
  if (refAI_WonderS && IsCornerCube(gameObject()->name) && refAI_WonderS->gameObject()->activeInHierarchy()) {
    refAI_WonderS->StartRoutine("UpdateAvailablePaths", refAI_WonderS->UpdateAvailablePaths(0.1f));
  }
}

void BlockAIPath::OnTriggerEnter(eng::Collider& other) { Contact(other, true); }
void BlockAIPath::OnTriggerExit(eng::Collider& other) { Contact(other, false); }

MMA_REGISTER_COMPONENT(BlockAIPath) {
  b.Field("refAI_WonderS", &BlockAIPath::refAI_WonderS).Field("blocked", &BlockAIPath::blocked);
}

}  // namespace mma
