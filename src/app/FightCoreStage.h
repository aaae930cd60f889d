#pragma once
// Stages for the fight core, for the runner and the tests: two rigged fighters 1.2 apart with
// their hit triggers, health, attack, facing and ground components, the player's controls on the
// "Controller" object with the round clock, scoring and end-of-fight sequence, the HUD's count,
// knock-down icons and tap-bar contest, the get-up camera rig and the fight camera.
//
// Scenes:
//  - "KnockDownStage": the player throws a barrage of jabs, hooks and uppercuts at a passive
//    opponent; its critical meter fills, it is knocked down, gets up at 4 and 8, and is counted out
//    at its third knock-down.
//  - "ClinchStage": the player clinches at 1 s and taps the bar until it is full (the clinch ends
//    at the next shrink step), then clinches again at 8 s without tapping (the time limit ends it).
// The log tells what happened ("Count 4", "Contest: clinch ends with a full bar", "Ending: ...").
#include "platform/Engine.h"

namespace mma {
class Controller;
}

namespace app {

// On the stage's "Controller": throws a punch of the barrage every `PunchSeconds` while the
// player's controls are on.
class KnockDownStageDriver : public eng::Component {
  MMA_COMPONENT(KnockDownStageDriver)
  float PunchSeconds = 0.45f;
  void Update() override;

 private:
  float sincePunch_ = 0;
  int next_ = 0;
};

// On the stage's "Controller": presses the clinch button at `FirstClinchAt` and taps the bar's
// button every `TapSeconds` while that contest runs, then presses the clinch button again at
// `SecondClinchAt` and lets the bar run out.
class ClinchStageDriver : public eng::Component {
  MMA_COMPONENT(ClinchStageDriver)
  float FirstClinchAt = 1.0f;
  float SecondClinchAt = 8.0f;
  float TapSeconds = 0.1f;
  void Update() override;

 private:
  float sinceTap_ = 0;
  int clinches_ = 0;
  bool tapping_ = false;
};

struct FightCoreStageObjects {
  eng::GameObject* controller = nullptr;
  eng::GameObject* player1 = nullptr;
  eng::GameObject* player2 = nullptr;
};

// Builds the common stage into the current world.
FightCoreStageObjects BuildFightCoreStage(eng::World& world);

}  // namespace app
