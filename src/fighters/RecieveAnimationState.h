#pragma once
// Next to each fighter's animator: when a marked state is entered, ends the fighter's attack and,
// when asked, draws a new idle blend.
#include <cstdint>
#include <string_view>

#include "fighters/IMecanimEvent_OnStateEnter.h"
#include "platform/Component.h"

namespace mma {

class InputScript;

class RecieveAnimationState : public eng::Component, public IMecanimEvent_OnStateEnter {
  MMA_COMPONENT(RecieveAnimationState)
  std::uint32_t _myAnimatorState = 0;

  RecieveAnimationState();
  void Animator_OnStateEnter(std::string_view stateName, bool resetDistance) override;

  // 0, 0.25, 0.5, 0.75 or 1 for a draw from 0 to 999.
  static float IdleBlendFor(int draw);

 private:
  InputScript* input_ = nullptr;
};

}  // namespace mma
