#pragma once
// The ending stage: the ring content of the end-of-fight sequence (two fighters on their models
// with ragdolls, the fight, ring, replay, arena and final cameras, the replay panel and the skip
// control, referees, corner crews, announcer, recorder and the results board) around the fight
// scene's "Controller", for running the ending from the runner and for the tests.
//
// Scenes: "EndingStage_KO", "EndingStage_Submission" and "EndingStage_Decision" end the fight
// 2 s after they open, player 1 winning. The replay of the knock-out waits for a press of
// "Canvas/RecordingPanel/SkipReplay" (a touch script's `press` line, or Widgets::Press).
#include "platform/Engine.h"

namespace eng {
class Animator;
}

namespace mma {
class Ending;
}

namespace app {

enum class StagedEnding { KnockOut = 0, Submission = 1, Decision = 2 };

// On the stage's "Controller": ends the fight at `AtSeconds` of game time the way `Kind` says,
// setting the flags that the damage code or the decision would set.
class EndingStageDriver : public eng::Component {
  MMA_COMPONENT(EndingStageDriver)
  int Kind = 0;  // StagedEnding
  float AtSeconds = 2.0f;
  bool Player1Wins = true;
  int LastPunch = 6;
  void Start() override;
  void Update() override;

 private:
  mma::Ending* ending_ = nullptr;
  eng::Animator* winnerAnimator_ = nullptr;
  bool done_ = false;
};

struct EndingStageObjects {
  eng::GameObject* controller = nullptr;
  eng::GameObject* player1 = nullptr;
  eng::GameObject* player2 = nullptr;
  mma::Ending* ending = nullptr;
  EndingStageDriver* driver = nullptr;
};

// Builds the stage into the current world.
EndingStageObjects BuildEndingStage(eng::World& world, StagedEnding kind);

}  // namespace app
