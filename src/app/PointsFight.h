#pragma once
// The points fight: the fight scene between two stock fighters with their damage turned far down,
// so that nobody is knocked out and the fight goes the distance to the decision on points, and with
// one scripted takedown of the player in the second round that goes to the ground, strikes, tries a
// submission and gets back up. For running the rounds, corner breaks and the decision from the
// runner:
//
//   ./run.sh --scene PointsFight --seconds 900 --data-dir /tmp/points
//
// The scene readies the stores of a quick fight (fighters from the preferences "Player1" and
// "Player2" when set, Sam_Rookie and Hiro_Tanabe otherwise), then opens "MMA_GameScene".
#include "platform/Engine.h"

namespace mma {
class AICombat;
class Controller;
class CornerMiniGame;
class RoundTimer;
class StartScript;
class Tackle;
}  // namespace mma

namespace app {

class PointsFightDriver : public eng::Component {
  MMA_COMPONENT(PointsFightDriver)
  float DamageScale = 0.02f;  // of every damage the fighters deal
  int TakedownRound = 2;
  float TakedownAfter = 12;  // seconds of that round's clock

  void Update() override;

 private:
  enum class Step { WaitForFight, WaitForTakedown, Takedown, OnGround, Submission, Done };
  bool FindFight();
  void LowerDamage() const;
  bool BothFree() const;

  Step step_ = Step::WaitForFight;
  float roundSeconds_ = 0;
  float stepSeconds_ = 0;
  float tapSeconds_ = 0;
  int groundActions_ = 0;
  mma::StartScript* director_ = nullptr;
  mma::RoundTimer* clock_ = nullptr;
  mma::Controller* controls_ = nullptr;
  mma::CornerMiniGame* contest_ = nullptr;
  mma::Tackle* playerGround_ = nullptr;
  mma::AICombat* opponent_ = nullptr;
};

}  // namespace app
