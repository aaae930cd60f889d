#pragma once
// Turns a preview model in place through its own animator: the turn buttons start a turn clip
// (bools "TurnLeft", "TurnRight"), whose end event stops it and counts it; four quarter turns one
// way bring the model back to its idle pose ("Idle2" off). The model stays upright: every frame its
// pitch is held at 2.5 degrees and its roll at 0, only the yaw follows the animation.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class Deactivate_Turn : public eng::Component {
  MMA_COMPONENT(Deactivate_Turn)

  int Left_right_Int = 0;  // net finished turns, right positive
  eng::Vec3 StartRotation{};
  eng::GameObject* PlayerGO = nullptr;  // a turn starts only while it is active

  void Start() override;
  void Update() override;

  void Start_Turn_Left();
  void Start_Turn_Right();
  void TurnLeft_False();
  void TurnRight_False();
  void StopCasual();

 private:
  eng::Animator* Anim();
  void Finish(int step);
};
