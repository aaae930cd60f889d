#pragma once
// The referee's head look-at: while on, the animator's look-at turns the body a little, the head
// half and the eyes a quarter toward `lookAtObj`; while off, the look-at weight is 0 and the target
// rests half a unit up and one unit ahead of the body.
#include "platform/Animator.h"
#include "platform/Component.h"

namespace mma {

class IK : public eng::Component, public eng::AnimatorListener {
  MMA_COMPONENT(IK)

  eng::Animator* avatar = nullptr;
  bool ikActive = false;
  eng::GameObject* lookAtObj = nullptr;
  float lookAtWeight = 1;

  void Start() override;
  void OnAnimatorIK(eng::Animator& animator, int layer) override;
};

}  // namespace mma
