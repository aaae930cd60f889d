#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "fighters/TouchScript.h"
#include "match/RoundTimer.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace app {

namespace {

constexpr const char* kFightScene = "MMA_GameScene";
constexpr const char* kTutorialScene = "Tutorial";  // the fight scene in tutorial mode

// Fingers: the left thumb on the joystick, a second left finger beside it for the guard, the right
// thumb for the strikes. The widget presses need no finger.
constexpr int kJoyFinger = 0;
constexpr int kGuardFinger = 1;
constexpr int kStrikeFinger = 2;

// The best distance to strike from (the fighters stand 1.3 apart at the bell).
constexpr float kBestRange = 0.95f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Where a fighter stands on the floor.
eng::Vec3 Ground(const eng::GameObject& o) {
  eng::Vec3 p = o.transform().position();
  p.y = 0;
  return p;
}

eng::GameObject* Child(eng::GameObject* root, const char* path) {
  if (!root) return nullptr;
  eng::Transform* t = root->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

float AutoPlayerReaction(float skill) { return Lerp(0.55f, 0.12f, Clamp01(skill)); }
float AutoPlayerGuardChance(float skill) { return Lerp(0.05f, 0.6f, Clamp01(skill)); }
float AutoPlayerTapGap(float skill) { return Lerp(0.24f, 0.085f, Clamp01(skill)); }
float AutoPlayerStrikeGap(float skill) { return Lerp(1.65f, 1.2f, Clamp01(skill)); }
float AutoPlayerRangeSlack(float skill) { return Lerp(0.6f, 0.3f, Clamp01(skill)); }
float AutoPlayerStaminaFloor(float skill) { return Lerp(0.0f, 0.12f, Clamp01(skill)); }

MMA_REGISTER_COMPONENT(AutoPlayer) { b.Field("Skill", &AutoPlayer::Skill); }

float AutoPlayer::Skill01() const { return Clamp01(Skill); }

float AutoPlayer::Draw(float lo, float hi) const { return eng::Random::Range(lo, hi); }

// A person is never twice as quick the same way.
float AutoPlayer::Jitter() const { return Draw(0.8f, 1.25f); }

// One line per decision, never per frame.
void AutoPlayer::Say(const char* line) { eng::Log::Info(line); }

// ------------------------------------------------------------------------------ the fight

bool AutoPlayer::FindFight() {
  // The objects of the fight found before a scene load are gone after it.
  const long loads = gameObject()->world().sceneLoads();
  if (found_) {
    if (loads == loadsAtFind_ && !root_->destroyed()) return true;
    ForgetFight();
  }
  // Looked for every few frames, not every frame, until the scene is there.
  if (findCooldown_ > 0) {
    --findCooldown_;
    return false;
  }
  findCooldown_ = 10;
  eng::World& world = gameObject()->world();
  const bool tutorial = world.ActiveSceneName() == kTutorialScene;
  if (world.ActiveSceneName() != kFightScene && !tutorial) return false;
  root_ = world.Find("Fight");
  me_ = world.FindWithTag("Player1");
  them_ = world.FindWithTag("Player2");
  eng::GameObject* hud = Child(root_, "HUD");
  eng::GameObject* match = Child(root_, "MatchHUD");
  eng::GameObject* round = Child(root_, "RoundHUD");
  if (!root_ || !me_ || !them_ || !hud || !match || !round) return false;
  joystickGO_ = Child(hud, "Movement");
  joystick_ = On<eng::Joystick>(joystickGO_);
  touch_ = On<mma::TouchScript>(Child(root_, "Controller"));
  myLife_ = {On<eng::RectTransform>(Child(hud, "Player1/LifeBar")), 0};
  myEnergy_ = {On<eng::RectTransform>(Child(hud, "Player1/EnergyBar")), 0};
  theirLife_ = {On<eng::RectTransform>(Child(hud, "Player2/LifeBar")), 0};
  myDazed_ = Child(hud, "Player1/CriticalIcon");
  theirDazed_ = Child(hud, "Player2/CriticalIcon");
  optionsBorder_ = Child(match, "OptionsPanel/Border");
  optionsClose_ = Child(match, "OptionsPanel/Border/CloseBtn");
  contest_ = Child(hud, "MiniGameBarBorder");
  contestTap_ = Child(hud, "MiniGameBarBorder/Tap");
  board_ = Child(hud, "WinBoardUI/WinBoard");
  skipReplay_ = Child(root_, "EndingPresentation/EndingHUD/RecordingPanel/SkipReplay");
  skipEnding_ = Child(root_, "EndingPresentation/EndingHUD/SkipEnding");
  replayFor_ = 0;
  static constexpr const char* kBoardButtons[] = {"QuitBTN",      "ContinueLeagueBTN", "ContinueLeaguePlayOffBTN",
                                                  "CelebrateBTN", "CelebrateMPBTN",    "FinalCelebration130BTN",
                                                  "RematchBTN"};
  for (size_t i = 0; i < boardButtons_.size(); ++i) boardButtons_[i] = Child(board_, kBoardButtons[i]);
  static constexpr const char* kSpecials[] = {"Specials/SuperPunchBtn1", "Specials/SuperPunchBtn2",
                                              "Specials/SuperPunchBtn3"};
  static constexpr const char* kTop[] = {"Specials/GroundBtn1", "Specials/GroundBtn2", "Specials/GroundBtn3"};
  static constexpr const char* kUnder[] = {"GroundClinch/GroundClinchBtn1", "GroundClinch/GroundClinchBtn2",
                                           "GroundClinch/GroundClinchBtn3"};
  for (size_t i = 0; i < 3; ++i) {
    specials_[i] = Child(hud, kSpecials[i]);
    groundTop_[i] = Child(hud, kTop[i]);
    groundUnder_[i] = Child(round, kUnder[i]);
  }
  clinchBtn_ = Child(hud, "Specials/ClinchBtn");
  takedownBtn_ = Child(round, "RoundButtons/GroundFightBtn");
  // The tutorial has no round clock: its lessons are live while the joystick shows.
  clock_ = tutorial ? nullptr : On<mma::RoundTimer>(world.Find("Controller"));
  tutorialHud_ = tutorial ? Child(root_, "Tutorial/TutorialHUD") : nullptr;
  guardBtn_ = Child(hud, "Dodge/GuardBtn");
  dodgeBtn_ = Child(hud, "Dodge/DodgeBtn");
  lessonWait_ = readFor_ = 0;
  clockRead_ = false;
  clockStill_ = 99;
  if (!joystick_ || !contestTap_) return false;
  found_ = true;
  loadsAtFind_ = loads;
  boneTries_ = 0;
  FindBones();
  eng::Log::Info("Autoplayer found the fight");
  return true;
}

void AutoPlayer::ForgetFight() {
  LiftAll();
  found_ = false;
  root_ = me_ = them_ = nullptr;
  tutorialHud_ = guardBtn_ = dodgeBtn_ = nullptr;
  joystick_ = nullptr;
  touch_ = nullptr;
  myHead_ = myBody_ = nullptr;
  theirLimbs_.fill(nullptr);
  gesture_ = Gesture::None;
  joyDown_ = guardDown_ = strikeDown_ = false;
  boardDone_ = inContest_ = controlled_ = false;
  takedownSeen_ = clinchSeen_ = false;
  seenFor_ = 0;
  reactIn_ = -1;
}

// The bones come with the body models the set-up puts under the fighters.
void AutoPlayer::FindBones() {
  if (myHead_ && theirLimbs_[0]) return;
  if (boneTries_ > 0) {
    --boneTries_;
    return;
  }
  boneTries_ = 30;
  myHead_ = eng::FindDeepChild(me_->transform(), "mixamorig:Head");
  myBody_ = eng::FindDeepChild(me_->transform(), "mixamorig:Spine1");
  static constexpr const char* kLimbs[] = {"mixamorig:LeftHand", "mixamorig:RightHand", "mixamorig:LeftFoot",
                                           "mixamorig:RightFoot"};
  for (size_t i = 0; i < theirLimbs_.size(); ++i) theirLimbs_[i] = eng::FindDeepChild(them_->transform(), kLimbs[i]);
}

float AutoPlayer::FighterDistance() const {
  const eng::Vec3 d = Ground(*them_) - Ground(*me_);
  return d.Length();
}

// ------------------------------------------------------------------------------ the screen

bool AutoPlayer::Shown(const eng::GameObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); }

bool AutoPlayer::Usable(const eng::GameObject* o) {
  if (!Shown(o)) return false;
  const auto* button = o->GetComponent<eng::Button>();
  return button && button->enabled() && button->IsInteractable() && eng::Widgets::GroupInteractable(*o);
}

float AutoPlayer::Bar::Share() {
  if (!rect) return 1;
  const float width = rect->size().x;
  full = std::max(full, width);
  return full > 0 ? width / full : 1;
}

// A tap on the widget, as Widgets::Press gives it, on the object already at hand.
bool AutoPlayer::Press(eng::GameObject* o) {
  if (!Shown(o) || !eng::Widgets::GroupBlocksRaycasts(*o)) return false;
  eng::GameObject* target = eng::Widgets::PressTarget(*o);
  if (!target) return false;
  eng::PointerEventData e;
  e.pointerId = 9;
  if (const auto* rect = target->GetComponent<eng::RectTransform>()) e.position = rect->ScreenRect().center();
  e.pressPosition = e.position;
  eng::Widgets::PointerDown(*target, e);
  if (!target->activeInHierarchy()) return false;
  eng::Widgets::PointerUp(*target, e);
  if (!target->activeInHierarchy()) return false;
  return eng::Widgets::Click(*target, e);
}

// ------------------------------------------------------------------------------ the hands

void AutoPlayer::StartGesture(Gesture g, eng::Vec2 from, eng::Vec2 to, int frames) {
  gesture_ = g;
  gestureFrame_ = 0;
  gestureFrames_ = frames;
  from_ = from;
  to_ = to;
  RunGesture();
}

// One frame of the gesture in hand; what is injected now reaches the game at the next frame.
void AutoPlayer::RunGesture() {
  using eng::TouchPhase;
  using eng::Input::InjectTouch;
  const int f = gestureFrame_++;
  const bool last = f >= gestureFrames_ - 1;
  switch (gesture_) {
    case Gesture::None:
      return;
    case Gesture::Tap:
      if (f == 0) {
        InjectTouch(kStrikeFinger, TouchPhase::Began, from_);
        strikeDown_ = true;
      } else {
        InjectTouch(kStrikeFinger, TouchPhase::Ended, from_);
        strikeDown_ = false;
      }
      break;
    case Gesture::Swipe:
      // The touch layer reads the swipe from the moved positions, so the finger moves for a frame
      // before it lifts.
      if (f == 0) {
        InjectTouch(kStrikeFinger, TouchPhase::Began, from_);
        strikeDown_ = true;
      } else if (!last) {
        InjectTouch(kStrikeFinger, TouchPhase::Moved, to_);
      } else {
        InjectTouch(kStrikeFinger, TouchPhase::Ended, to_);
        strikeDown_ = false;
      }
      break;
    case Gesture::Step:
    case Gesture::Dodge:
      // The joystick floats: its base is where the thumb lands, and the push is the drag from there.
      if (f == 0) {
        InjectTouch(kJoyFinger, TouchPhase::Began, from_);
        joyDown_ = true;
      } else if (f == 1 && !last && gesture_ == Gesture::Step) {
        InjectTouch(kJoyFinger, TouchPhase::Moved, to_);
      } else if (last) {
        InjectTouch(kJoyFinger, TouchPhase::Ended, to_);
        joyDown_ = false;
      }
      break;
    case Gesture::Guard:
      // Thumb on the joystick's base, a second finger beside it, both lifted before the still
      // joystick would count as a dodge.
      if (f == 0) {
        InjectTouch(kJoyFinger, TouchPhase::Began, from_);
        InjectTouch(kGuardFinger, TouchPhase::Began, to_);
        joyDown_ = guardDown_ = true;
      } else if (last) {
        InjectTouch(kJoyFinger, TouchPhase::Ended, from_);
        InjectTouch(kGuardFinger, TouchPhase::Ended, to_);
        joyDown_ = guardDown_ = false;
      }
      break;
  }
  if (last) gesture_ = Gesture::None;
}

void AutoPlayer::LiftAll() {
  using eng::TouchPhase;
  using eng::Input::InjectTouch;
  if (joyDown_) InjectTouch(kJoyFinger, TouchPhase::Canceled, from_);
  if (guardDown_) InjectTouch(kGuardFinger, TouchPhase::Canceled, to_);
  if (strikeDown_) InjectTouch(kStrikeFinger, TouchPhase::Canceled, from_);
  joyDown_ = guardDown_ = strikeDown_ = false;
  gesture_ = Gesture::None;
}

// ------------------------------------------------------------------------------ the frame

void AutoPlayer::Update() {
  if (!FindFight()) return;
  const float dt = eng::Time::unscaledDeltaTime();
  FindBones();
  if (gesture_ != Gesture::None) RunGesture();
  if (HandleOptions(dt)) return;
  if (HandleTutorial(dt)) return;
  if (HandleBoard(dt)) return;
  if (HandleReplay(dt)) return;
  if (HandleContest(dt)) return;
  if (HandleGround(dt)) return;
  HandleStandUp(dt);
}

// ------------------------------------------------------------------------------ the tutorial

bool AutoPlayer::Ticked(const eng::GameObject* check) {
  const auto* image = check ? check->GetComponent<eng::Image>() : nullptr;
  return image && image->color.g > 0.9f && image->color.r < 0.1f;
}

bool AutoPlayer::HandleTutorial(float dt) {
  if (!tutorialHud_) return false;
  if (TutorialPanel(dt)) return true;
  lessonWait_ -= dt;
  return TutorialChecks(dt);
}

// A panel or hint with its control: read it a moment, then press on.
bool AutoPlayer::TutorialPanel(float dt) {
  for (eng::Transform* t : tutorialHud_->transform().children()) {
    eng::GameObject* panel = t->gameObject();
    eng::GameObject* control = Child(panel, "ContinueBtn");
    if (!Shown(panel) || !Usable(control)) continue;
    LiftAll();
    if (readFor_ == 0) readFor_ = -(1.0f + AutoPlayerReaction(Skill01()) * 2 * Jitter());
    readFor_ += dt;
    if (readFor_ < 0) return true;
    readFor_ = 0;
    eng::Log::Info("Autoplayer reads the tutorial panel " + panel->name + " and goes on");
    Press(control);
    lessonWait_ = AutoPlayerReaction(Skill01()) * Jitter();
    return true;
  }
  readFor_ = 0;
  return false;
}

// What the shown checks ask for; false leaves the frame to the ordinary play.
bool AutoPlayer::TutorialChecks(float dt) {
  (void)dt;
  eng::GameObject* steps = Child(tutorialHud_, "SmallSteps");
  if (!Shown(steps)) steps = Child(tutorialHud_, "BigStepChecks");
  eng::GameObject* punches = Child(tutorialHud_, "PunchChecks");
  eng::GameObject* specials = Child(tutorialHud_, "Specials");
  eng::GameObject* blocking = Child(tutorialHud_, "Blocking");
  eng::GameObject* ground = Child(tutorialHud_, "Ground");
  const bool busy = gesture_ != Gesture::None || lessonWait_ > 0;
  const float s = Skill01();

  if (Shown(steps)) {
    if (busy || !Shown(joystickGO_)) return true;
    // A full push each way the checks still ask for: x forward and back, y left and right.
    static constexpr struct {
      const char* check;
      float x, y;
    } kWays[] = {{"Forward", 1, 0}, {"Backward", -1, 0}, {"Left", 0, 1}, {"Right", 0, -1}};
    const eng::Vec2 base = joystick_->area().center();
    const float radius =
        joystick_->radius > 0 ? joystick_->radius : std::min(joystick_->area().width, joystick_->area().height) / 2;
    for (const auto& w : kWays) {
      if (Ticked(Child(steps, w.check))) continue;
      const eng::Vec2 way = StickWay(w.x, w.y);
      StartGesture(Gesture::Step, base, {base.x + way.x * radius * 0.95f, base.y + way.y * radius * 0.95f}, 40);
      lessonWait_ = 0.5f + AutoPlayerReaction(s) * Jitter();
      return true;
    }
    return true;
  }
  if (Shown(punches)) {
    if (busy) return true;
    const float W = static_cast<float>(eng::Screen::width());
    const float H = static_cast<float>(eng::Screen::height());
    const eng::Vec2 at{W * 0.74f, H * 0.6f};
    const float len = H * 0.15f;
    lessonWait_ = 1.2f + AutoPlayerReaction(s) * Jitter();
    if (!Ticked(Child(punches, "Jab"))) {
      StartGesture(Gesture::Tap, at, at, 2);
    } else if (!Ticked(Child(punches, "Hook"))) {
      StartGesture(Gesture::Swipe, at, {at.x + len, at.y}, 3);
    } else if (!Ticked(Child(punches, "Uppercut"))) {
      StartGesture(Gesture::Swipe, {at.x, at.y - len * 0.5f}, {at.x, at.y + len * 0.5f}, 3);
    } else if (!Ticked(Child(punches, "Body"))) {
      StartGesture(Gesture::Swipe, {at.x, at.y + len * 0.5f}, {at.x, at.y - len * 0.5f}, 3);
    }
    return true;
  }
  if (Shown(specials)) {
    if (busy) return true;
    lessonWait_ = 1.5f + AutoPlayerReaction(s) * Jitter();
    const char* control = !Ticked(Child(specials, "SpecialPunchCheck"))  ? "SpecialPunchBtn"
                          : !Ticked(Child(specials, "SpecialKickCheck")) ? "SpecialKickBtn"
                                                                         : nullptr;
    if (control && Press(Child(specials, control))) Say("Autoplayer throws a special move");
    return true;
  }
  if (Shown(blocking)) {
    // Hands up whenever they are down: the opponent's blows land on the guard.
    if (busy || !Usable(guardBtn_)) return true;
    lessonWait_ = 1.0f;
    if (Press(guardBtn_)) ++guards_;
    return true;
  }
  if (Usable(dodgeBtn_) && Shown(joystickGO_) && !busy) {
    lessonWait_ = 4.0f;
    if (Press(dodgeBtn_)) {
      ++dodges_;
      Say("Autoplayer dodges");
    }
    return true;
  }
  // The offered clinch or takedown button.
  if (!Shown(contest_) && Usable(specials_[0]) && !Shown(joystickGO_)) {
    if (busy) return true;
    lessonWait_ = 1.5f;
    if (Press(specials_[0])) Say("Autoplayer presses the offered button");
    return true;
  }
  // On top: each ground move the checks ask for, in their order.
  if (Shown(ground) && !Shown(contest_)) {
    if (busy) return true;
    static constexpr struct {
      const char* check;
      size_t button;
    } kMoves[] = {{"ElbowCheck", 0}, {"SubmissionCheck", 2}, {"HammerCheck", 1}};
    // Whichever lit button the checks still ask for; the others light up as the strikes go on.
    // The hammer waits for the submission: before it, the hammer lets the opponent grab from below.
    for (const auto& m : kMoves) {
      if (Ticked(Child(ground, m.check)) || !Usable(groundTop_[m.button])) continue;
      if (m.button == 1 && !Ticked(Child(ground, "SubmissionCheck"))) continue;
      lessonWait_ = 2.5f;
      if (Press(groundTop_[m.button])) Say("Autoplayer strikes on the ground");
      return true;
    }
    return true;
  }
  return false;
}

// The panel the first fight opens by itself: read it a moment, then close it.
bool AutoPlayer::HandleOptions(float dt) {
  if (!Shown(optionsBorder_)) return false;
  if (seenFor_ == 0) seenFor_ = -(AutoPlayerReaction(Skill01()) * 3 * Jitter());
  seenFor_ += dt;
  if (seenFor_ < 0) return true;
  seenFor_ = 0;
  if (Press(optionsClose_)) Say("Autoplayer closes the options panel");
  return true;
}

// The results board: once its buttons are revealed, press the way out once.
bool AutoPlayer::HandleBoard(float dt) {
  if (!Shown(board_)) return false;
  LiftAll();
  if (boardDone_) return true;
  eng::GameObject* button = nullptr;
  for (eng::GameObject* b : boardButtons_) {
    if (Usable(b)) {
      button = b;
      break;
    }
  }
  if (!button) {
    seenFor_ = 0;
    return true;
  }
  if (seenFor_ == 0) seenFor_ = -(0.5f + AutoPlayerReaction(Skill01()) * Jitter());
  seenFor_ += dt;
  if (seenFor_ < 0) return true;
  seenFor_ = 0;
  boardDone_ = true;
  ++boardPresses_;
  eng::Log::Info(button->name == "RematchBTN" ? "Autoplayer presses the board's rematch button"
                                              : "Autoplayer presses the board's exit button");
  Press(button);
  return true;
}

// The knock-out replay runs long: watch it a moment, then skip it, and the rest of the ending too.
bool AutoPlayer::HandleReplay(float dt) {
  eng::GameObject* skip = Usable(skipReplay_) ? skipReplay_ : Usable(skipEnding_) ? skipEnding_ : nullptr;
  if (!skip) {
    replayFor_ = 0;
    return false;
  }
  LiftAll();
  replayFor_ += dt;
  if (replayFor_ < 2.5f + AutoPlayerReaction(Skill01())) return true;
  replayFor_ = 0;
  eng::Log::Info(skip == skipReplay_ ? "Autoplayer skips the replay" : "Autoplayer skips the ending");
  Press(skip);
  return true;
}

// The tap-bar contest: every contest is won by filling the bar, so tap as fast as the hand goes.
bool AutoPlayer::HandleContest(float dt) {
  if (!Shown(contest_)) {
    inContest_ = false;
    return false;
  }
  if (!inContest_) {
    inContest_ = true;
    LiftAll();
    contestWait_ = AutoPlayerReaction(Skill01()) * Jitter();
    Say("Autoplayer taps through a contest");
  }
  contestWait_ -= dt;
  if (contestWait_ > 0) return true;
  contestWait_ += AutoPlayerTapGap(Skill01()) * Draw(0.85f, 1.15f);
  if (Press(contestTap_)) ++taps_;
  return true;
}

// On the ground the joystick is gone and the ground buttons show.
bool AutoPlayer::HandleGround(float dt) {
  int top = -1, under = -1;
  for (int i = 0; i < 3; ++i) {
    if (top < 0 && Usable(groundTop_[static_cast<size_t>(i)])) top = i;
    if (under < 0 && Usable(groundUnder_[static_cast<size_t>(i)])) under = i;
  }
  if (top < 0 && under < 0) {
    groundWait_ = 0;
    return false;
  }
  if (Shown(joystickGO_) && joystick_->visible) return false;
  LiftAll();
  if (groundWait_ == 0) groundWait_ = AutoPlayerReaction(Skill01()) * 2 * Jitter();
  groundWait_ -= dt;
  if (groundWait_ > 0) return true;
  groundWait_ = 0;
  const float s = Skill01();
  if (under >= 0) {
    if (Press(groundUnder_[static_cast<size_t>(under)])) Say("Autoplayer works from the bottom");
    return true;
  }
  // On top: strike while the opponent is fresh, go for the submission once the life bar is low
  // (a weak player tries it at any time).
  const float theirLife = theirLife_.Share();
  const bool submit = Usable(groundTop_[2]) && (theirLife < Lerp(0.9f, 0.45f, s) || Draw(0.0f, 1.0f) < 0.25f * (1 - s));
  if (submit) {
    if (Press(groundTop_[2])) Say("Autoplayer goes for a submission");
    return true;
  }
  const int pick = Usable(groundTop_[0]) && Usable(groundTop_[1]) ? eng::Random::Range(0, 2) : top == 2 ? -1 : top;
  if (pick >= 0 && Press(groundTop_[static_cast<size_t>(pick)])) {
    Say("Autoplayer strikes on the ground");
  }
  return true;
}

// ------------------------------------------------------------------------------ standing

// The round is on while its clock runs: the bell is heard, the clock is seen moving. The time is read
// from the clock itself, in the whole seconds a person sees tick, so how the text is written does
// not matter.
bool AutoPlayer::RoundLive(float dt) {
  clockStill_ += dt;
  if (!clock_) return true;  // a scene without a clock: the joystick alone tells
  if (!Shown(clock_->RoundTimerText ? clock_->RoundTimerText->gameObject() : nullptr)) return false;
  const float left = static_cast<float>(clock_->TimeInt) * 60 + clock_->timer;
  const int second = std::isfinite(left) ? static_cast<int>(std::floor(left)) : 0;
  // The first reading is only a reading: a clock is seen running once it has moved.
  if (clockRead_ && second != clockSecond_) clockStill_ = 0;
  clockSecond_ = second;
  clockRead_ = true;
  // The last ten seconds of a round run in real time.
  return clockStill_ < 1.3f;
}

void AutoPlayer::HandleStandUp(float dt) {
  const bool control = RoundLive(dt) && Shown(joystickGO_) && joystick_->visible;
  if (!control) {
    if (controlled_) LiftAll();
    controlled_ = false;
    return;
  }
  if (!controlled_) {
    controlled_ = true;
    // A moment to take in the bell.
    strikeWait_ = AutoPlayerReaction(Skill01()) * Jitter();
    footWait_ = strikeWait_;
    reactIn_ = -1;
    lifeSeen_ = distanceSeen_ = -1;
  }
  strikeWait_ -= dt;
  footWait_ -= dt;
  buttonWait_ -= dt;
  guardHold_ -= dt;
  blowCooldown_ -= dt;

  WatchBlows(dt);
  if (gesture_ != Gesture::None) return;

  if (reactIn_ >= 0) {
    reactIn_ -= dt;
    if (reactIn_ > 0) return;
    reactIn_ = -1;
    const eng::Vec2 base = joystick_->area().center();
    if (reactGuard_) {
      StartGesture(Gesture::Guard, base, {base.x + 330, base.y}, 6);
      ++guards_;
      // Covered through the combination, then back to punching.
      guardHold_ = Lerp(0.3f, 0.5f, Skill01()) * Jitter();
    } else {
      // The DODGE button while it is ready (it cools down after each use), else the still thumb.
      if (!(Usable(dodgeBtn_) && Press(dodgeBtn_))) StartGesture(Gesture::Dodge, base, base, 17);
      ++dodges_;
      guardHold_ = 0.3f;
    }
    return;
  }

  const float distance = FighterDistance();
  if (UseButtons(distance)) return;
  const float energy = myEnergy_.Share();
  if (guardHold_ <= 0 && strikeWait_ <= 0) {
    Strike(distance, energy);
    if (gesture_ != Gesture::None) return;
  }
  if (footWait_ <= 0) Footwork(distance, energy);
}

// A blow coming: one of the opponent's hands or feet closing fast on the head or body.
void AutoPlayer::WatchBlows(float dt) {
  if (!myHead_ || dt <= 0) return;
  const eng::Vec3 head = myHead_->position();
  const eng::Vec3 body = myBody_ ? myBody_->position() : head;
  bool coming = false;
  for (size_t i = 0; i < theirLimbs_.size(); ++i) {
    if (!theirLimbs_[i]) continue;
    const eng::Vec3 p = theirLimbs_[i]->position();
    const float gap = std::min((p - head).Length(), (p - body).Length());
    const float closing = (lastGap_[i] - gap) / dt;
    lastGap_[i] = gap;
    if (gap < 0.95f && closing > 1.6f) coming = true;
  }
  const float s = Skill01();
  if (coming) React(AutoPlayerGuardChance(s));

  // A blow felt: the life bar drops, and a combination may follow.
  const float life = myLife_.Share();
  if (lifeSeen_ >= 0 && life < lifeSeen_ - 1e-4f) React(AutoPlayerGuardChance(s));
  lifeSeen_ = life;

  // The opponent stepping in fast: a strong player covers up before the first blow.
  const float distance = FighterDistance();
  if (distanceSeen_ >= 0 && distance < 1.45f && (distanceSeen_ - distance) / dt > 1.2f) React(0.6f * s);
  distanceSeen_ = distance;
}

// Something seen that asks for the hands: guard (or slip) after the reaction time, with a chance.
void AutoPlayer::React(float chance) {
  if (blowCooldown_ > 0 || reactIn_ >= 0) return;
  blowCooldown_ = 0.4f;
  if (Draw(0.0f, 1.0f) >= chance) return;
  const float s = Skill01();
  reactIn_ = AutoPlayerReaction(s) * Jitter();
  // A strong player sometimes slips the blow instead, when there is time for the still thumb.
  reactGuard_ = Draw(0.0f, 1.0f) >= 0.2f * s;
}

// The buttons the fight offers now and then: a takedown, the clinch, the specials.
bool AutoPlayer::UseButtons(float distance) {
  const float s = Skill01();
  const float myLife = myLife_.Share();
  const float theirLife = theirLife_.Share();
  const float energy = myEnergy_.Share();

  // The takedown offer shows for a short while: decide once when it appears, act after the
  // reaction. A weak player takes it on a whim; a strong one when it is behind or the opponent is
  // dazed, and fresh enough to win the contest.
  if (Shown(takedownBtn_)) {
    if (!takedownSeen_) {
      takedownSeen_ = true;
      const bool worth = myLife < theirLife - 0.05f || Shown(theirDazed_);
      const float chance = Lerp(0.5f, worth ? 0.9f : 0.1f, s) * (energy > Lerp(0.0f, 0.35f, s) ? 1.0f : 0.2f);
      takedownGo_ = Draw(0.0f, 1.0f) < chance;
      buttonWait_ = AutoPlayerReaction(s) * Jitter();
    }
    if (takedownGo_ && buttonWait_ <= 0 && Usable(takedownBtn_)) {
      takedownGo_ = false;
      Say("Autoplayer goes for a takedown");
      Press(takedownBtn_);
      return true;
    }
  } else {
    takedownSeen_ = false;
  }

  if (buttonWait_ > 0) return false;

  // The clinch gives back life: a strong player keeps it for when it is behind.
  if (Usable(clinchBtn_) && distance < 1.5f) {
    if (!clinchSeen_) {
      clinchSeen_ = true;
      buttonWait_ = AutoPlayerReaction(s) * Jitter();
      return false;
    }
    const bool go = Draw(0.0f, 1.0f) < 1 - s || myLife < theirLife || myLife_.Share() < 0.4f;
    buttonWait_ = 1.0f;
    if (go) {
      clinchSeen_ = false;
      Say("Autoplayer goes for the clinch");
      Press(clinchBtn_);
      return true;
    }
  } else {
    clinchSeen_ = false;
  }

  // A special is wasted out of range: a strong player waits for the opponent to be in reach.
  for (size_t i = 0; i < specials_.size(); ++i) {
    if (!Shown(specials_[i])) specialUsed_[i] = false;
    if (specialUsed_[i] || !Usable(specials_[i])) continue;
    if (distance > kBestRange + 0.45f) break;
    buttonWait_ = AutoPlayerReaction(s) * Jitter();
    specialUsed_[i] = true;
    Say("Autoplayer uses a special");
    Press(specials_[i]);
    return true;
  }
  return false;
}

eng::Vec2 AutoPlayer::StickWay(float forward, float left) const {
  return touch_ ? touch_->ScreenPush({forward, left}) : eng::Vec2{forward, left};
}

// Keeps the range: in when too far, out when crowded or tired; a weak player lets it drift.
void AutoPlayer::Footwork(float distance, float energy) {
  const float s = Skill01();
  footWait_ = AutoPlayerReaction(s) * 1.5f * Jitter();
  const float slack = AutoPlayerRangeSlack(s);
  const bool tired = energy < AutoPlayerStaminaFloor(s);
  const bool dazed = Shown(myDazed_);
  float want = kBestRange;
  if (tired || dazed) want = 1.9f;  // out of reach until the stamina or the head comes back
  float off = distance - want;
  if (std::fabs(off) <= slack) return;
  const eng::Vec2 base = joystick_->area().center();
  const float radius =
      joystick_->radius > 0 ? joystick_->radius : std::min(joystick_->area().width, joystick_->area().height) / 2;
  // A small step is a short, half-way push; a big step (only with stamina to spare) a full one.
  const bool big = std::fabs(off) > 0.6f && energy > 0.35f;
  const float push = radius * (big ? 0.9f : 0.5f);
  const float dir = off > 0 ? 1.0f : -1.0f;
  const int hold = big ? 9 : 18 + static_cast<int>(std::min(std::fabs(off), 1.0f) * 18);
  const eng::Vec2 way = StickWay(dir, 0);
  StartGesture(Gesture::Step, base, {base.x + way.x * push, base.y + way.y * push}, hold);
}

// A strike when in reach and with the stamina for it: taps for jabs, swipes for hooks,
// uppercuts and body shots. A strong player punches harder at a dazed opponent.
void AutoPlayer::Strike(float distance, float energy) {
  const float s = Skill01();
  if (Shown(myDazed_)) return;
  if (energy < AutoPlayerStaminaFloor(s)) return;
  // Blows carry about 1.4; a weak player misjudges that and throws from further still.
  const float reach = kBestRange + 0.45f + (1 - s) * 0.4f;
  if (distance > reach) return;
  float gap = AutoPlayerStrikeGap(s) * Draw(0.8f, 1.3f);
  if (Shown(theirDazed_)) gap *= Lerp(1.0f, 0.6f, s);
  strikeWait_ = gap;
  const float W = static_cast<float>(eng::Screen::width());
  const float H = static_cast<float>(eng::Screen::height());
  const eng::Vec2 at{W * Draw(0.68f, 0.78f), H * Draw(0.55f, 0.8f)};
  const float len = H * 0.15f;
  // A strong player mixes the strikes; a weak one mostly repeats the last.
  int pattern = eng::Random::Range(0, 4);
  if (Draw(0.0f, 1.0f) < 0.5f * (1 - s)) pattern = lastPattern_;
  lastPattern_ = pattern;
  ++strikes_;

  switch (pattern) {
    case 0:
      StartGesture(Gesture::Tap, at, at, 2);
      break;
    case 1:
      StartGesture(Gesture::Swipe, at, {at.x + len, at.y}, 3);
      break;
    case 2:
      StartGesture(Gesture::Swipe, {at.x, at.y - len * 0.5f}, {at.x, at.y + len * 0.5f}, 3);
      break;
    default:
      StartGesture(Gesture::Swipe, {at.x, at.y + len * 0.5f}, {at.x, at.y - len * 0.5f}, 3);
      break;
  }
}

}  // namespace app
