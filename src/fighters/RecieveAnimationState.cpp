/*
 * Reacts to a state entry by ending the attack through the parent's input script and then, when
 * asked, storing one of five equally likely idle blends in the animator.
 */
#include "fighters/RecieveAnimationState.h"

#include "fighters/InputScript.h"
#include "platform/Animator.h"
#include "platform/Random.h"

namespace mma {

MMA_REGISTER_COMPONENT(RecieveAnimationState) { b.Field("_myAnimatorState", &RecieveAnimationState::_myAnimatorState); }

RecieveAnimationState::RecieveAnimationState() : _myAnimatorState(eng::Animator::StringToHash("MyAnimatorState")) {}

float RecieveAnimationState::IdleBlendFor(int draw) {
  if (draw < 200) return 0.0f;
  if (draw < 400) return 0.25f;
  if (draw < 600) return 0.5f;
  if (draw < 800) return 0.75f;
  return 1.0f;
}

void RecieveAnimationState::Animator_OnStateEnter(std::string_view, bool resetDistance) {
  // Looked up on first use and kept; while none is found, each entry searches again.
  if (!input_) input_ = GetComponentInParent<InputScript>();
  if (input_) input_->EndOfAttack2();
  if (!resetDistance) return;
  const int r = eng::Random::Range(0, 1000);
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetFloat("IdleFloat2", IdleBlendFor(r));
}

}  // namespace mma
