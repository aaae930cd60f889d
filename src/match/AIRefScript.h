#pragma once
// Animation zones of the ring: entering a zone tagged "AI_LEFT", "AI_RIGHT", "AI_CENTER", "AI_FRONT"
// or "AI_BACK" sets the referee's walking bool "Left", "Right", "Idle", "Forward" or "Backward";
// leaving it clears the bool again.
#include <string_view>

#include "platform/Component.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace mma {

// The animator bool of a zone tag; empty for other tags.
std::string_view ZoneBool(std::string_view tag);

class AIRefScript : public eng::Component {
  MMA_COMPONENT(AIRefScript)

  eng::Animator* aiAnim = nullptr;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace mma
