#pragma once
// A computer "person" at the controls of the player's fighter in the fight scene. It sees only what
// a player sees (the widgets on screen, the round clock's time while the clock shows, and where the
// two fighters and their limbs are) and acts only through the touch layer: taps and swipes in the
// right half of the screen for punches, a second finger beside the held joystick for the guard,
// joystick drags for steps and the dodge, and taps on the on-screen buttons (specials, clinch,
// takedown, ground buttons, the tap-bar contest, the options panel's close button, the results
// board's button).
//
// Skill runs from 0 (a weak player) to 1 (a strong one). It sets the reaction time, how often a blow
// seen coming is guarded, how tightly the range is kept and the stamina minded, how fast the contest
// bar is tapped and how well takedowns, clinches, specials and submissions are timed.
//
// In the tutorial it reads the panel shown and does what a new player would: presses the panel's
// control, makes the steps and punches its checks ask for, raises the guard, dodges, presses the
// offered button and taps through the contests.
//
// Put it on an object kept across scene loads (or add it once the fight scene is loaded); it finds
// the fight by itself, and plays every fight that scene holds until it is removed.
#include <array>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {
class Joystick;
class RectTransform;
class Transform;
}  // namespace eng

namespace mma {
class RoundTimer;
class TouchScript;
}  // namespace mma

namespace app {

// The skill-shaped numbers, kept as free functions so the shape is checkable on its own.
float AutoPlayerReaction(float skill);      // seconds from seeing something to acting on it
float AutoPlayerGuardChance(float skill);   // of a blow seen coming
float AutoPlayerTapGap(float skill);        // seconds between two taps on the contest bar
float AutoPlayerStrikeGap(float skill);     // seconds between two strikes
float AutoPlayerRangeSlack(float skill);    // how far off the best range it lets the distance drift
float AutoPlayerStaminaFloor(float skill);  // the energy-bar fill below which it stops punching

class AutoPlayer : public eng::Component {
  MMA_COMPONENT(AutoPlayer)
  float Skill = 0.5f;

  void Update() override;

  // What it has done so far, for reports and tests.
  int strikesThrown() const { return strikes_; }
  int guardsRaised() const { return guards_; }
  int dodgesTried() const { return dodges_; }
  int contestTaps() const { return taps_; }
  int boardPresses() const { return boardPresses_; }
  bool inFight() const { return found_; }

 private:
  enum class Gesture { None, Tap, Swipe, Step, Guard, Dodge };

  bool FindFight();
  void ForgetFight();
  void FindBones();
  float Skill01() const;
  float Draw(float lo, float hi) const;
  float Jitter() const;
  static void Say(const char* line);

  // What is on screen.
  static bool Shown(const eng::GameObject* o);
  static bool Usable(const eng::GameObject* o);

  bool Press(eng::GameObject* o);

  // Hands.
  void StartGesture(Gesture g, eng::Vec2 from, eng::Vec2 to, int frames);
  void RunGesture();
  void LiftAll();

  // Each part of play; true when it took this frame.
  bool HandleTutorial(float dt);
  bool TutorialPanel(float dt);
  bool TutorialChecks(float dt);
  static bool Ticked(const eng::GameObject* check);
  bool HandleOptions(float dt);
  bool HandleBoard(float dt);
  bool HandleReplay(float dt);
  bool HandleContest(float dt);
  bool HandleGround(float dt);
  void HandleStandUp(float dt);
  void WatchBlows(float dt);
  void React(float chance);
  bool UseButtons(float distance);
  void Footwork(float distance, float energy);
  // The unit push on the joystick that moves the fighter this way (x forward, y to its left), as
  // a person pushes it looking at the screen.
  eng::Vec2 StickWay(float forward, float left) const;
  void Strike(float distance, float energy);

  float FighterDistance() const;
  bool RoundLive(float dt);

  // The fight, found once per scene; a scene unload makes every pointer below stale.
  bool found_ = false;
  long loadsAtFind_ = 0;
  int findCooldown_ = 0;
  eng::GameObject* root_ = nullptr;
  eng::GameObject* me_ = nullptr;
  eng::GameObject* them_ = nullptr;
  eng::Transform* myHead_ = nullptr;
  eng::Transform* myBody_ = nullptr;
  std::array<eng::Transform*, 4> theirLimbs_{};  // hands, then feet
  int boneTries_ = 0;
  eng::Joystick* joystick_ = nullptr;
  mma::TouchScript* touch_ = nullptr;  // turns a push the fighter's way into a push on the screen
  eng::GameObject* joystickGO_ = nullptr;
  // A bar is drawn by its width: its share is the width against the widest it was seen, full at the
  // fight's start.
  struct Bar {
    const eng::RectTransform* rect = nullptr;
    float full = 0;
    float Share();
  };
  Bar myLife_, myEnergy_, theirLife_;
  eng::GameObject* myDazed_ = nullptr;
  eng::GameObject* theirDazed_ = nullptr;
  eng::GameObject* optionsBorder_ = nullptr;
  eng::GameObject* optionsClose_ = nullptr;
  eng::GameObject* contest_ = nullptr;
  eng::GameObject* contestTap_ = nullptr;
  eng::GameObject* board_ = nullptr;
  eng::GameObject* skipReplay_ = nullptr;
  eng::GameObject* skipEnding_ = nullptr;
  float replayFor_ = 0;                             // the replay watched for
  std::array<eng::GameObject*, 7> boardButtons_{};  // in the order it prefers them
  std::array<eng::GameObject*, 3> specials_{};
  std::array<eng::GameObject*, 3> groundTop_{};    // strikes, strikes, submission
  std::array<eng::GameObject*, 3> groundUnder_{};  // the defensive ground moves
  eng::GameObject* clinchBtn_ = nullptr;
  eng::GameObject* takedownBtn_ = nullptr;
  const mma::RoundTimer* clock_ = nullptr;
  int clockSecond_ = 0;     // the displayed second as last read
  bool clockRead_ = false;  // clockSecond_ holds a reading
  float clockStill_ = 99;   // seconds since the clock last moved

  // Gesture in progress.
  Gesture gesture_ = Gesture::None;
  int gestureFrame_ = 0;
  int gestureFrames_ = 0;
  eng::Vec2 from_, to_;
  bool joyDown_ = false, guardDown_ = false, strikeDown_ = false;

  // Timers, in unscaled seconds: a person's clock, going on while the fight is paused.
  float seenFor_ = 0;       // the options panel or the board seen for
  bool boardDone_ = false;  // the board's button pressed for this board
  float contestWait_ = 0;   // until the next tap
  bool inContest_ = false;
  float strikeWait_ = 0;  // until the next strike
  float footWait_ = 0;    // until the next footwork decision
  float buttonWait_ = 0;  // until the next look at the buttons
  float groundWait_ = 0;
  float guardHold_ = 0;      // keep the hands home after a guard
  float reactIn_ = -1;       // a blow seen: act in this many seconds (-1: nothing seen)
  bool reactGuard_ = false;  // guard (else dodge) when reacting
  float blowCooldown_ = 0;   // ignore the same blow for this long
  std::array<float, 4> lastGap_{};
  float lifeSeen_ = -1;      // own life bar at the last look
  float distanceSeen_ = -1;  // fighters' distance at the last look
  bool controlled_ = false;
  bool takedownSeen_ = false, clinchSeen_ = false;
  bool takedownGo_ = false;
  std::array<bool, 3> specialUsed_{};  // pressed while it shows this time
  int lastPattern_ = 0;

  // The tutorial's panels and check groups, when the scene is the tutorial.
  eng::GameObject* tutorialHud_ = nullptr;
  eng::GameObject* guardBtn_ = nullptr;
  eng::GameObject* dodgeBtn_ = nullptr;
  float lessonWait_ = 0;  // until the next lesson action
  float readFor_ = 0;     // the shown panel read for

  int strikes_ = 0, guards_ = 0, dodges_ = 0, taps_ = 0, boardPresses_ = 0;
};

}  // namespace app
