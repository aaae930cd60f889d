#pragma once
// The camera that watches a knocked-down fighter get up: turned at once toward the fighter, then
// kept on that fighter's head every frame.
#include "platform/Component.h"

namespace mma {

class GettingUpCam : public eng::Component {
  MMA_COMPONENT(GettingUpCam)

  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;
  bool LookAtPlayer1Bool = false;
  eng::GameObject* HeadPlayer1GO = nullptr;
  eng::GameObject* HeadPlayer2GO = nullptr;

  void LateUpdate() override;
  // true when the player is the one down.
  void InstantRotation(bool Player1Bool);
};

}  // namespace mma
