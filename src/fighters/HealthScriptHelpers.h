/*
 * Plays animator states, swaps button sprites and finds animators on scene objects, quietly doing
 * nothing or returning null where the object is missing.
 */
#pragma once
// Null-safe scene touches shared by the HealthScript source files.
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

namespace mma::health_helpers {

inline void PlayState(eng::GameObject* o, const char* state) {
  if (!o) return;
  auto* a = o->GetComponent<eng::Animator>();
  // An animator without a controller has no states to play, so it is skipped.
  if (a && a->runtimeAnimatorController()) a->Play(state);
}
inline void SetSprite(eng::GameObject* button, const eng::Sprite* sprite) {
  if (!button) return;
  if (auto* img = button->GetComponent<eng::Image>()) img->sprite = sprite;
}
inline eng::Animator* AnimatorOf(eng::GameObject* o) {
  if (!o) return nullptr;
  // The object's own animator wins over one on a child.
  if (auto* a = o->GetComponent<eng::Animator>()) return a;
  return o->GetComponentInChildren<eng::Animator>(true);
}

}  // namespace mma::health_helpers
