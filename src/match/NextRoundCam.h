#pragma once
// Shows the results board from an event of the camera's animation.
#include "platform/Component.h"

namespace mma {

class NextRoundCam : public eng::Component {
  MMA_COMPONENT(NextRoundCam)

  eng::GameObject* WinBoardGO = nullptr;

  void WinBoardShow();
};

}  // namespace mma
