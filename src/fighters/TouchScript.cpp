/*
 * Turns one frame's stick and finger input into animator bools and Controller calls. Update first
 * runs the stick: the push is rotated into the fighter's frame, scaled to unit length in
 * JoyStickPos, and SmallSteps or BigSteps sets step bools that ResetMovement cleared just before.
 * It then walks the touches, where a lifted finger leaves its start, direction and travel in
 * shared fields for Punches and RunZone to classify. Energy gates big steps and punches, a running
 * attack stops stepping, and in the tutorial hooks on TutorialGO report what the player did.
 */
#include "fighters/TouchScript.h"

#include <cmath>

#include "fighters/Controller.h"
#include "fighters/HealthScript.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "shell/TutorialScript.h"

namespace mma {

MMA_REGISTER_COMPONENT(TouchScript) {
  // Each member is registered under a string, so renaming the member does not rename its key. The
  // stick pointer and the guard latch are not registered; the stick is looked up by name at run
  // time instead.
  b.Field("startPosAttack", &TouchScript::startPosAttack)
      .Field("directionAttack", &TouchScript::directionAttack)
      .Field("BigStepBackward_Bool", &TouchScript::BigStepBackward_Bool)
      .Field("Controller", &TouchScript::Controller)
      .Field("TutorialBool", &TouchScript::TutorialBool)
      .Field("TutorialGO", &TouchScript::TutorialGO)
      .Field("minDistanceY", &TouchScript::minDistanceY)
      .Field("minDistanceX", &TouchScript::minDistanceX)
      .Field("PlayerAnimator", &TouchScript::PlayerAnimator)
      .Field("HealthScriptS", &TouchScript::HealthScriptS)
      .Field("No_Tutorial_Punches", &TouchScript::No_Tutorial_Punches)
      .Field("Not_MovedJoystick", &TouchScript::Not_MovedJoystick)
      .Field("DelayT", &TouchScript::DelayT)
      .Field("No_BigSwipeBool", &TouchScript::No_BigSwipeBool)
      .Field("StartVector2", &TouchScript::StartVector2)
      .Field("ScreenScaleV2", &TouchScript::ScreenScaleV2)
      .Field("EndVector2", &TouchScript::EndVector2)
      .Field("JoyStickPos", &TouchScript::JoyStickPos)
      .Field("Distance", &TouchScript::Distance);
  b.Method("ResetMovement", &TouchScript::ResetMovement)
      .Method("ResetSmalMovement", &TouchScript::ResetSmalMovement)
      .Method("NormalMovment", &TouchScript::NormalMovment)
      .Method("Punches", &TouchScript::Punches);
}

// Both swipe minimums come from the screen height, so the tap area is square whatever the aspect
// ratio: a height of 1080 gives 54 on each axis.
void TouchScript::Start() {
  Controller = GetComponent<mma::Controller>();
  minDistanceY = static_cast<float>(eng::Screen::height()) / 20.0f;
  minDistanceX = static_cast<float>(eng::Screen::height()) / 20.0f;
  joystick_ = eng::Joystick::Find(gameObject()->world(), "Movement");
}

// Without a HealthScript this reads 0, which leaves small steps only and no punches.
float TouchScript::Stamina() const { return HealthScriptS ? HealthScriptS->energy : 0.0f; }

bool TouchScript::Attacking() const { return PlayerAnimator && PlayerAnimator->GetInteger("Attack") != 0; }

bool TouchScript::Knocked() const { return Controller && Controller->NoPunchesKnockedOn; }

// Takes the hook as a member pointer and drops the call outside the tutorial or when the script is
// missing, so callers need no check of their own.
void TouchScript::Tick(void (::TutorialScript::*hook)()) {
  if (!TutorialBool || !TutorialGO) return;
  if (auto* t = TutorialGO->GetComponent<::TutorialScript>()) (t->*hook)();
}

// Clears every bool that SmallSteps and BigSteps can set, "Injured" included. A step name added to
// either must be added here too, or it stays on after the stick is released.
void TouchScript::ResetMovement() {
  if (!PlayerAnimator) return;
  for (const char* step : {"StepForward", "StepBackward", "StepRight", "StepLeft", "BigStepBackward", "BigStepForward",
                           "BigStepRight", "BigStepLeft", "Injured", "BigStepBackwardSkilled"}) {
    PlayerAnimator->SetBool(step, false);
  }
}

void TouchScript::ResetSmalMovement() { ResetMovement(); }

void TouchScript::NormalMovment() {}

void TouchScript::Update() {
  // Retried each frame until the stick is found, in case it did not exist yet at Start.
  if (!joystick_) joystick_ = eng::Joystick::Find(gameObject()->world(), "Movement");
  JoystickSteps(eng::Time::deltaTime());
  // Must follow JoystickSteps, whose ResetMovement may just have cleared "Injured".
  if (Knocked() && PlayerAnimator) PlayerAnimator->SetBool("Injured", true);
  // Blocks punches and the two-finger guard but not walking, which has already run.
  if (No_Tutorial_Punches) return;
  TouchGestures();
}

// ------------------------------------------------------------------------------ joystick

bool TouchScript::ViewTurn(float& c, float& s) const {
  if (!PlayerAnimator) return false;
  const auto* render = gameObject()->world().FindSystem<eng::RenderSystem>();
  if (!render) return false;
  // The picture on top is the one the player steers by (the highest depth, the latest among equals).
  const eng::Camera* view = nullptr;
  // The >= lets a later camera replace an earlier one of equal depth.
  for (const eng::Camera* cam : render->cameras()) {
    if (!view || cam->depth >= view->depth) view = cam;
  }
  if (!view) return false;
  auto flat = [](eng::Vec3 v) {
    v.y = 0;
    return v;
  };
  // The screen's right on the floor; the camera's right stays level however it pitches.
  const eng::Vec3 right = flat(view->transform().right());
  const eng::Vec3 ahead = flat(PlayerAnimator->transform().forward());
  // A nearly vertical axis has no usable heading on the floor, and normalising it would divide by
  // almost zero.
  if (right.Length() < 0.01f || ahead.Length() < 0.01f) return false;
  const eng::Vec3 r = right.Normalized(), f = ahead.Normalized();
  const eng::Vec3 left{-f.z, 0, f.x};
  // The nearest quarter turn: the screen's four ways are the fighter's four steps while the
  // camera stands roughly behind, beside or in front of it (a camera 35 degrees off the fighter's
  // back still walks it straight ahead on a push straight up).
  const float along = eng::Dot(r, f), across = eng::Dot(r, left);
  const bool alongWins = std::fabs(along) >= std::fabs(across);
  c = alongWins ? (along > 0 ? 1.0f : -1.0f) : 0.0f;
  s = alongWins ? 0.0f : (across > 0 ? 1.0f : -1.0f);
  return true;
}

eng::Vec2 TouchScript::FighterPush(eng::Vec2 p) const {
  float c = 0, s = 0;
  if (!ViewTurn(c, s)) return p;
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Applies the inverse of FighterPush's rotation, so a push sent through both comes back unchanged.
// The signs of the s terms must stay opposite in the two.
eng::Vec2 TouchScript::ScreenPush(eng::Vec2 p) const {
  float c = 0, s = 0;
  if (!ViewTurn(c, s)) return p;
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

void TouchScript::SmallSteps() {
  // JoyStickPos keeps only the direction, so a resting stick is recognised by Distance.
  if (!PlayerAnimator || Distance <= 0) return;
  const float x = JoyStickPos.x, y = JoyStickPos.y;
  // The bands overlap near the diagonals: (0.707, 0.707) passes both the forward and the left test
  // and sets both bools.
  const bool level = y > -0.75f && y < 0.75f;
  const bool upright = x > -0.75f && x < 0.75f;
  if (x > 0.65f && level) PlayerAnimator->SetBool("StepForward", true);
  if (x < -0.65f && level) PlayerAnimator->SetBool(Knocked() ? "Injured" : "StepBackward", true);
  if (y < -0.65f && upright) PlayerAnimator->SetBool("StepRight", true);
  if (y > 0.65f && upright) PlayerAnimator->SetBool("StepLeft", true);
}

void TouchScript::BigSteps() {
  if (!PlayerAnimator) return;
  const float x = JoyStickPos.x, y = JoyStickPos.y;
  const char* bigBack = BigStepBackward_Bool ? "BigStepBackwardSkilled" : "BigStepBackward";
  // A big step back needs a straighter push than the other ways: with y inside 0.45, a unit push
  // lies within about 27 degrees of straight back.
  if (x < -0.65f && y > -0.45f && y < 0.45f) {
    if (TutorialBool) {
      // No_BigSwipeBool holds the tutorial to small steps, and each size of backward step reports
      // to its own hook.
      if (No_BigSwipeBool) {
        PlayerAnimator->SetBool("StepBackward", true);
        Tick(&::TutorialScript::RecieveResult_Moevemnt_Backward_1);
      } else {
        PlayerAnimator->SetBool(bigBack, true);
        Tick(&::TutorialScript::RecieveResult_Moevemnt_Backward_1_BIG);
      }
    } else {
      PlayerAnimator->SetBool(Knocked() ? "Injured" : bigBack, true);
    }
  }
  const bool level = y > -0.75f && y < 0.75f;
  const bool upright = x > -0.75f && x < 0.75f;
  if (x > 0.65f && level) {
    // Outside the tutorial a knocked fighter gets no forward bool from a full push.
    if (TutorialBool) {
      PlayerAnimator->SetBool(No_BigSwipeBool ? "StepForward" : "BigStepForward", true);
    } else if (!Knocked()) {
      PlayerAnimator->SetBool("BigStepForward", true);
    }
  }
  if (y < -0.65f && upright) {
    const bool small = TutorialBool ? No_BigSwipeBool : Knocked();
    PlayerAnimator->SetBool(small ? "StepRight" : "BigStepRight", true);
  }
  if (y > 0.65f && upright) {
    PlayerAnimator->SetBool(TutorialBool && No_BigSwipeBool ? "StepLeft" : "BigStepLeft", true);
  }
}

void TouchScript::JoystickSteps(float dt) {
  const eng::Vec2 p = FighterPush(joystick_ ? joystick_->position() : eng::Vec2{});
  const float len = std::sqrt(p.x * p.x + p.y * p.y);
  // The length check keeps a centred stick from dividing by zero.
  JoyStickPos = len > 0.00001f ? eng::Vec2{p.x / len, p.y / len} : eng::Vec2{};
  Distance = joystick_ ? joystick_->distance() : 0.0f;

  // Releasing the stick and starting an attack end a push in the same way. If the stick had rested
  // at the centre past the delay, this is also the moment the dodge fires; clearing the flag makes
  // it fire once.
  if (!joystick_ || !joystick_->isTouched() || Attacking()) {
    DelayT = 0;
    ResetMovement();
    if (Not_MovedJoystick) {
      if (Controller) Controller->DodgeActiv();
      Not_MovedJoystick = false;
    }
    return;
  }
  DelayT += dt;
  // A partial push counts only after 0.2 seconds of touch, which gives the thumb time to reach the
  // rim. A push of 0.65 or more skips the wait.
  if (DelayT > 0.2f && Distance < 0.65f) {
    ResetMovement();
    SmallSteps();
    Not_MovedJoystick = Distance == 0.0f;
  }
  if (Distance >= 0.65f) {
    ResetMovement();
    // Energy of 30 or less turns a full push into small steps.
    if (Stamina() > 30) {
      BigSteps();
    } else {
      SmallSteps();
    }
  }
}

// ------------------------------------------------------------------------------ gestures

void TouchScript::TouchGestures() {
  const int count = eng::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const eng::Touch& t = eng::Input::GetTouch(i);
    switch (t.phase) {
      case eng::TouchPhase::Began:
        // One set of fields serves all fingers, so a new touch starts the gesture over.
        EndVector2 = eng::Vec2{};
        directionAttack = eng::Vec2{};
        ScreenScaleV2 = StartVector2 = startPosAttack = t.position;
        break;
      case eng::TouchPhase::Moved:
        ScreenScaleV2 = t.position;
        break;
      case eng::TouchPhase::Ended: {
        // The lift's own place ends the gesture: a quick flick can move and lift between two
        // frames, and its last move then arrives only with the lift (it read as a tap).
        ScreenScaleV2 = t.position;
        const eng::Vec2 d{ScreenScaleV2.x - StartVector2.x, ScreenScaleV2.y - StartVector2.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Direction and travel are kept apart because RunZone tests the angle on one and the size
        // on the other. A swipe from (1500, 500) to (1800, 600) gives direction (0.95, 0.32) and
        // travel (300, 100).
        directionAttack = len > 0.00001f ? eng::Vec2{d.x / len, d.y / len} : eng::Vec2{};
        EndVector2 = eng::Vec2{std::fabs(d.x), std::fabs(d.y)};
        Punches();
        break;
      }
      default:
        break;
    }
  }
  const bool guard = joystick_ && joystick_->isTouched() && count == 2 && !Attacking() && PlayerAnimator &&
                     PlayerAnimator->GetCurrentStateInfo(2).IsName("New State");
  // Raised when the second finger arrives, not again every frame it stays: a guard refreshed each
  // frame would never time out nor break.
  if (guard && !twoFingerGuard_ && Controller) Controller->BlockUP();
  twoFingerGuard_ = guard;
}

// Judges the finished gesture if it began in the right half of the screen between minY and maxY.
// The tests exclude one another, so one call gives at most one punch; a long swipe to the left or
// along a 45 degree diagonal gives none.
void TouchScript::RunZone(float minY, float maxY, float upThreshold) {
  const float W = static_cast<float>(eng::Screen::width());
  const float x = startPosAttack.x, y = startPosAttack.y;
  if (!(W / 2 <= x && x < W && minY <= y && y < maxY)) return;
  const eng::Vec2 d = directionAttack, e = EndVector2;
  const bool stamina = Stamina() > 0;
  if (d.x > 0.65f && d.y > -0.64f && d.y < 0.64f && e.x > minDistanceX) {
    // The tutorial hook is called even when energy is 0 and the punch itself is withheld.
    if (stamina && Controller) Controller->SwipeR();
    Tick(&::TutorialScript::TutorialHooks);
  }
  if (d.y > upThreshold && d.x > -0.64f && d.x < 0.64f && e.y > minDistanceY) {
    if (stamina && Controller) Controller->SwipeUP();
    Tick(&::TutorialScript::Tutorial_UpperCut);
  }
  if (d.y < -0.65f && d.x > -0.64f && d.x < 0.64f && e.y > minDistanceY) {
    if (stamina && Controller) Controller->SwipeDown();
    Tick(&::TutorialScript::TutorialBodyPunches);
  }
  // A tap is judged by travel alone, since even a tiny slip of the finger yields a full unit
  // direction.
  if (e.y < minDistanceY && e.x < minDistanceX) {
    if (stamina && Controller) Controller->TapJabHead();
    Tick(&::TutorialScript::Tutorial_Jab);
  }
}

void TouchScript::Punches() {
  const float H = static_cast<float>(eng::Screen::height());
  RunZone(0.275f * H, H, 0.65f);
  if (TutorialBool) RunZone(0.205f * H, 1.105f * H, 0.55f);
}

}  // namespace mma
