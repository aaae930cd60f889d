#pragma once
// A replay camera that turns toward the winner's head, a share of the way each frame (the frame
// time as the fraction, so it turns faster at low frame rates).
#include "platform/Component.h"

namespace mma {

class ReplayCams : public eng::Component {
  MMA_COMPONENT(ReplayCams)

  bool Player1WinsBool = false;  // follow fighter 1's head when set, else fighter 2's
  eng::GameObject* Player1Head = nullptr;
  eng::GameObject* Player2Head = nullptr;

  void LateUpdate() override;
};

}  // namespace mma
