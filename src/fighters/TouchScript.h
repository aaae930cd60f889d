#pragma once
// Turns the player's touches into commands: joystick steps and the still-joystick dodge window,
// taps and swipes in the right half of the screen as punches, and a second finger beside the held
// joystick as the guard. Sits with Controller on the fight scene's "Controller" object.
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {
class Animator;
class Joystick;
}  // namespace eng

class TutorialScript;

namespace mma {

class Controller;
class HealthScript;

class TouchScript : public eng::Component {
  MMA_COMPONENT(TouchScript)
  eng::Vec2 startPosAttack;
  eng::Vec2 directionAttack;
  bool BigStepBackward_Bool = false;
  mma::Controller* Controller = nullptr;
  bool TutorialBool = false;
  eng::GameObject* TutorialGO = nullptr;
  float minDistanceY = 0;
  float minDistanceX = 0;
  eng::Animator* PlayerAnimator = nullptr;
  HealthScript* HealthScriptS = nullptr;
  bool No_Tutorial_Punches = false;
  bool Not_MovedJoystick = false;
  float DelayT = 0;
  bool No_BigSwipeBool = false;
  eng::Vec2 StartVector2;
  eng::Vec2 ScreenScaleV2;
  eng::Vec2 EndVector2;
  eng::Vec2 JoyStickPos;
  float Distance = 0;

  void Start() override;
  void Update() override;

  void ResetMovement();
  void ResetSmalMovement();
  void NormalMovment();
  void Punches();

  // The joystick is pushed the way the screen shows: a push on it is turned from the view of the
  // camera drawn on top into the fighter's own frame (x toward where the fighter faces, y to its
  // left) by the quarter turn nearest the camera's, so up on the stick walks away from the camera
  // whichever side the camera stands. A view from the fighter's right side leaves a push as it is,
  // and so does a scene without a camera.
  eng::Vec2 FighterPush(eng::Vec2 screenPush) const;
  // The push on the screen that gives this push in the fighter's frame.
  eng::Vec2 ScreenPush(eng::Vec2 fighterPush) const;

 private:
  // The quarter turn from the screen's axes to the fighter's: cos and sin of its angle; false (no
  // turn) without a camera or a fighter.
  bool ViewTurn(float& c, float& s) const;
  void JoystickSteps(float dt);
  void SmallSteps();
  void BigSteps();
  void TouchGestures();
  void RunZone(float minY, float maxY, float upThreshold);
  void Tick(void (::TutorialScript::*hook)());
  float Stamina() const;
  bool Attacking() const;
  bool Knocked() const;

  eng::Joystick* joystick_ = nullptr;
  bool twoFingerGuard_ = false;
};

}  // namespace mma
