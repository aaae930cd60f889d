/*
 * Each turn has two halves: a start method raises an animator bool, and the matching end method
 * lowers it and passes a step of +1 or -1 to Finish, which keeps the count and decides about the
 * idle pose.
 */
#include "progression/Deactivate_Turn.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

MMA_REGISTER_COMPONENT(Deactivate_Turn) {
  b.Field("Left_right_Int", &Deactivate_Turn::Left_right_Int)
      .Field("StartRotation", &Deactivate_Turn::StartRotation)
      .Field("PlayerGO", &Deactivate_Turn::PlayerGO);
  b.Method("Start_Turn_Left", &Deactivate_Turn::Start_Turn_Left);
  b.Method("Start_Turn_Right", &Deactivate_Turn::Start_Turn_Right);
  b.Method("TurnLeft_False", &Deactivate_Turn::TurnLeft_False);
  b.Method("TurnRight_False", &Deactivate_Turn::TurnRight_False);
  b.Method("StopCasual", &Deactivate_Turn::StopCasual);
}

eng::Animator* Deactivate_Turn::Anim() { return GetComponent<eng::Animator>(); }

void Deactivate_Turn::Start() { StartRotation = transform().eulerAngles(); }

// Runs each frame because the animation may tilt the model; the yaw is read back and kept.
void Deactivate_Turn::Update() {
  eng::Transform& t = transform();
  t.SetEulerAngles({2.5f, t.eulerAngles().y, 0});
}

void Deactivate_Turn::Start_Turn_Left() {
  if (PlayerGO && PlayerGO->activeInHierarchy()) {
    if (eng::Animator* a = Anim()) a->SetBool("TurnLeft", true);
  }
}

void Deactivate_Turn::Start_Turn_Right() {
  if (PlayerGO && PlayerGO->activeInHierarchy()) {
    if (eng::Animator* a = Anim()) a->SetBool("TurnRight", true);
  }
}

// The count goes back to 0 at home, so it stays within -3 to 3 between turns. From 3, a right turn
// gives 4, which is stored as 0 with "Idle2" off; from 0 it gives 1 and "Idle2" on. Without an
// animator the turn is still counted.
void Deactivate_Turn::Finish(int step) {
  eng::Animator* a = Anim();
  if (a) a->SetBool(step > 0 ? "TurnRight" : "TurnLeft", false);
  Left_right_Int += step;
  // A whole turn either way, or back where it started: the idle pose again.
  const bool home = Left_right_Int == 0 || Left_right_Int == 4 || Left_right_Int == -4;
  if (home) Left_right_Int = 0;
  if (a) a->SetBool("Idle2", !home);
}

void Deactivate_Turn::TurnRight_False() { Finish(+1); }
void Deactivate_Turn::TurnLeft_False() { Finish(-1); }

void Deactivate_Turn::StopCasual() {
  if (eng::Animator* a = Anim()) a->SetBool("Casual", false);
}
