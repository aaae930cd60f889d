/*
 * Plays the clip of the object's PlaySingleAudio whenever a collider tagged BodyP1 or BodyP2
 * enters; without that component the hit stays silent.
 */
#include "match/CageHitSound.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "shell/PlaySingleAudio.h"

namespace mma {

void CageHitSound::OnCollisionEnter(eng::Collider& other) {
  const eng::GameObject* body = other.gameObject();
  if (!body->CompareTag("BodyP2") && !body->CompareTag("BodyP1")) return;
  if (auto* thud = GetComponent<PlaySingleAudio>()) thud->SucessSound();
}

MMA_REGISTER_COMPONENT(CageHitSound) {}

}  // namespace mma
