#pragma once
// The hit trigger of one striking limb. While armed, a trigger contact with the opponent's body
// collider lands the blow: the opponent's health takes it and the attacker sets the reaction.
#include "platform/Component.h"

namespace eng {
class AudioSource;
class Collider;
}  // namespace eng

namespace mma {

class HealthScript;
class InputScript;

class HitScript : public eng::Component {
  MMA_COMPONENT(HitScript)
  mma::InputScript* InputScript = nullptr;
  bool HitCheckBool = false;
  eng::AudioSource* AudioSource = nullptr;
  HealthScript* otherHealthScript = nullptr;
  bool AI_Bool = false;

  void OnTriggerEnter(eng::Collider& other) override;

  // The limb's own collider, switched on when armed.
  eng::Collider* LimbCollider() const;
};

}  // namespace mma
