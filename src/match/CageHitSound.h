#pragma once
// A thud when a fighter's body collider runs into the cage or the ropes. The clip is the
// PlaySingleAudio on the same object; anything else that touches the cage is silent.
#include "platform/Component.h"

namespace mma {

class CageHitSound : public eng::Component {
  MMA_COMPONENT(CageHitSound)

  void OnCollisionEnter(eng::Collider& other) override;
};

}  // namespace mma
