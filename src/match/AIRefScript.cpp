/*
 * Maps a trigger zone's tag to an animator bool through ZoneBool, which both trigger callbacks
 * share so that leaving clears exactly what entering set.
 */
#include "match/AIRefScript.h"

#include "platform/Animator.h"
#include "platform/Collider.h"

namespace mma {

std::string_view ZoneBool(std::string_view tag) {
  if (tag == "AI_LEFT") return "Left";
  if (tag == "AI_RIGHT") return "Right";
  if (tag == "AI_CENTER") return "Idle";
  if (tag == "AI_FRONT") return "Forward";
  if (tag == "AI_BACK") return "Backward";
  // The empty result makes the callbacks ignore colliders that are not zones.
  return {};
}

void AIRefScript::OnTriggerEnter(eng::Collider& other) {
  const std::string_view b = ZoneBool(other.gameObject()->tag);
  if (aiAnim && !b.empty()) aiAnim->SetBool(b, true);
}

void AIRefScript::OnTriggerExit(eng::Collider& other) {
  const std::string_view b = ZoneBool(other.gameObject()->tag);
  if (aiAnim && !b.empty()) aiAnim->SetBool(b, false);
}

MMA_REGISTER_COMPONENT(AIRefScript) { b.Field("aiAnim", &AIRefScript::aiAnim); }

}  // namespace mma
