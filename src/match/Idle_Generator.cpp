/*
 * A repeating timer set up in Start calls GenerateIdle, which reads the distance kept by
 * LookAtScript and hands a draw to IdleVariation.
 */
#include "match/Idle_Generator.h"

#include "fighters/LookAtScript.h"
#include "platform/Animator.h"
#include "platform/Random.h"

namespace mma {

// Integer division gives each variation 1000 draws: 3500 becomes 3 and 4999 becomes 4. A distance
// of exactly 2 still counts as close.
int IdleVariation(float distance, int draw) { return distance > 2.0f ? draw / 1000 : 0; }

void Idle_Generator::Start() {
  if (!lookAtScript) lookAtScript = GetComponent<LookAtScript>();
  if (!anim) anim = GetComponentInChildren<eng::Animator>(true);
  InvokeRepeating("GenerateIdle", 2.0f, 2.0f);
}

void Idle_Generator::GenerateIdle() {
  if (!anim) return;
  // Without a LookAtScript the distance counts as 0, which keeps the plain idle.
  const float distance = lookAtScript ? lookAtScript->Distance : 0.0f;
  // Draw only when it is used, so a close fight does not spend random numbers.
  anim->SetInteger("IdleInt", distance > 2.0f ? IdleVariation(distance, eng::Random::Looks::Range(0, 5000)) : 0);
}

MMA_REGISTER_COMPONENT(Idle_Generator) {
  b.Field("lookAtScript", &Idle_Generator::lookAtScript).Field("anim", &Idle_Generator::anim);
  b.Method("GenerateIdle", &Idle_Generator::GenerateIdle);
}

}  // namespace mma
