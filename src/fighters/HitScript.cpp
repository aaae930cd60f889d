/*
 * Turns a trigger contact of an armed limb into one blow. The collider tag selects the opponent's
 * body, the victim's health takes the hit, the limb disarms itself, and the attacker's InputScript
 * then sets the reaction.
 */
#include "fighters/HitScript.h"

#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"

namespace mma {

MMA_REGISTER_COMPONENT(HitScript) {
  b.Field("InputScript", &HitScript::InputScript)
      .Field("HitCheckBool", &HitScript::HitCheckBool)
      .Field("AudioSource", &HitScript::AudioSource)
      .Field("otherHealthScript", &HitScript::otherHealthScript)
      .Field("AI_Bool", &HitScript::AI_Bool);
}

eng::Collider* HitScript::LimbCollider() const { return GetComponent<eng::Collider>(); }

void HitScript::OnTriggerEnter(eng::Collider& other) {
  if (!HitCheckBool) return;
  if (!other.gameObject()->CompareTag(AI_Bool ? "BodyP1" : "BodyP2")) return;
  HealthScript* victim = otherHealthScript ? otherHealthScript : (InputScript ? InputScript->OtherHealth() : nullptr);
  if (!victim) return;
  if (InputScript) {
    FightLog::Line("%s attack %d landed", AI_Bool ? "Player2" : "Player1", InputScript->MyLastAttacKFunction);
  }
  victim->GetLife2();
  HitCheckBool = false;
  if (InputScript) {
    // The flag is up only around this call. Clearing it afterwards keeps a later GotHitted2 from
    // applying the same reaction again.
    InputScript->HittedEnemyBool = true;
    InputScript->PassivFunction();
    InputScript->HittedEnemyBool = false;
  }
}

}  // namespace mma
