#pragma once
// On a fighter: every 2 s picks the idle variation (animator int "IdleInt"), a random one of 0 to 4
// while the opponent stands more than 2 units away, the plain idle 0 when closer.
#include "platform/Component.h"

namespace eng {
class Animator;
}

namespace mma {

class LookAtScript;

// The idle variation for a distance to the opponent and a draw of 0..4999.
int IdleVariation(float distance, int draw);

class Idle_Generator : public eng::Component {
  MMA_COMPONENT(Idle_Generator)

  // Taken from the fighter at start when not set in data.
  LookAtScript* lookAtScript = nullptr;
  eng::Animator* anim = nullptr;

  void Start() override;
  void GenerateIdle();
};

}  // namespace mma
