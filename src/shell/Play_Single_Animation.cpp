/*
 * Passes the given state name to the Animator on the same object; without an Animator the call
 * does nothing.
 */
#include "shell/Play_Single_Animation.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void Play_Single_Animation::Play_Animation(std::string AnimatonName) {
  if (auto* animator = GetComponent<eng::Animator>()) animator->Play(AnimatonName);
}

MMA_REGISTER_COMPONENT(Play_Single_Animation) { b.Method("Play_Animation", &Play_Single_Animation::Play_Animation); }
