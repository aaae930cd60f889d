/*
 * Sets up a fight with both fighters' damage scaled down and plays one scripted takedown for the
 * player. The "PointsFight" scene fills in missing choices, creates a driver that outlives the
 * scene change and opens the fight scene. There the driver's Update moves through its steps in one
 * direction, from finding the fight to the takedown, the ground attacks, a submission and Done.
 * The other methods use the pointers FindFight stores, so it has to succeed first.
 */
#include "app/PointsFight.h"

#include <unordered_set>

#include "fighters/AICombat.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/InputScript.h"
#include "fighters/Moves.h"
#include "fighters/Tackle.h"
#include "match/RoundTimer.h"
#include "match/StartScript.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace app {

namespace {

constexpr const char* kFightScene = "MMA_GameScene";
// Seconds between taps in the takedown contest. At 60 frames a second the test passes on every
// eighth frame, at 0.133 s.
constexpr float kTapEvery = 0.12f;

void Scale(float& value, float by) { value *= by; }

}  // namespace

MMA_REGISTER_COMPONENT(PointsFightDriver) {
  b.Field("DamageScale", &PointsFightDriver::DamageScale)
      .Field("TakedownRound", &PointsFightDriver::TakedownRound)
      .Field("TakedownAfter", &PointsFightDriver::TakedownAfter);
}

// Called every frame until all the parts are there. A failed call may leave some pointers set, so
// nothing may use them before it returns true.
bool PointsFightDriver::FindFight() {
  eng::World& world = gameObject()->world();
  if (world.ActiveSceneName() != kFightScene) return false;
  eng::GameObject* controller = world.Find("Controller");
  director_ = On<mma::StartScript>(controller);
  if (!director_ || !director_->firstStartDone()) return false;
  clock_ = On<mma::RoundTimer>(controller);
  controls_ = On<mma::Controller>(controller);
  contest_ = controls_ ? controls_->MiniGameBorderScript : nullptr;
  playerGround_ = On<mma::Tackle>(director_->Player1);
  opponent_ = On<mma::AICombat>(director_->Player2);
  return clock_ && controls_ && contest_ && playerGround_ && opponent_;
}

// Multiplies the values in place, so it must run once per fight; Update leaves WaitForFight right
// after the call.
void PointsFightDriver::LowerDamage() const {
  // The set holds each shared move once. Scaled per fighter, a factor of 0.2 would act twice and
  // leave 0.04.
  std::unordered_set<::Moves*> moves;  // both fighters share the scene's move table
  for (eng::GameObject* fighter : {director_->Player1, director_->Player2}) {
    if (auto* input = On<mma::InputScript>(fighter)) {
      for (float& d : input->AttackListDmg2) Scale(d, DamageScale);
      moves.insert(input->MoveList.begin(), input->MoveList.end());
    }
    if (auto* ground = On<mma::Tackle>(fighter)) {
      Scale(ground->DamageValue2, DamageScale);
      Scale(ground->MultiplyDmgValue, DamageScale);
    }
  }
  for (float* d : {&contest_->ArmbarDmg_P1, &contest_->KneeBarDmg_P1, &contest_->GuitineDmg_P1, &contest_->ArmbarDmg_P2,
                   &contest_->KneeBarDmg_P2, &contest_->GuitineDmg_P2}) {
    Scale(*d, DamageScale);
  }
  // Knock-out values too, or blows that hurt nobody would still knock fighters down.
  for (::Moves* m : moves) {
    if (m) Scale(m->KnockoutValue, DamageScale);
  }
  eng::Log::Info("Points fight: both fighters' damage lowered for a fight that goes the distance");
}

// True when a takedown can start: neither fighter is held by NoEventBool, the opponent isn't on
// the ground, the contest object is off and no break between rounds is on. A player without an
// InputScript counts as not free.
bool PointsFightDriver::BothFree() const {
  const auto* input = On<mma::InputScript>(director_->Player1);
  return !opponent_->GroundBool2 && !opponent_->NoEventBool && input && !input->NoEventBool &&
         !contest_->gameObject()->activeSelf() && !mma::StartScript::BetweenTheRoundBool;
}

void PointsFightDriver::Update() {
  const float dt = eng::Time::deltaTime();
  switch (step_) {
    case Step::WaitForFight:
      if (!FindFight()) return;
      LowerDamage();
      step_ = Step::WaitForTakedown;
      return;
    case Step::WaitForTakedown:
      if (clock_->RoundsInt1 != TakedownRound || !clock_->enabled()) return;
      roundSeconds_ += dt;
      // Time adds up only in the chosen round while the clock is enabled. Once it is reached, each
      // frame tries again until both are free; if the round ends first, no takedown follows.
      if (roundSeconds_ < TakedownAfter || !BothFree()) return;
      eng::Log::Info("Points fight: the player's scripted takedown");
      controls_->GroundFunction();
      step_ = Step::Takedown;
      stepSeconds_ = tapSeconds_ = 0;
      return;
    case Step::Takedown:
      stepSeconds_ += dt;
      tapSeconds_ += dt;
      if (contest_->PlayerTackleDown && tapSeconds_ > kTapEvery) {
        contest_->ButtonPushEnergy();
        tapSeconds_ = 0;
      }
      if (opponent_->GroundBool2) {
        step_ = Step::OnGround;
        stepSeconds_ = 0;
        groundActions_ = 0;
      } else if (stepSeconds_ > 8) {
        eng::Log::Info("Points fight: the takedown did not reach the ground");
        step_ = Step::Done;
      }
      return;
    case Step::OnGround:
      stepSeconds_ += dt;
      // stepSeconds_ runs on from the landing, at 1, 2.5 and 4 s, and groundActions_ keeps each
      // attack from firing again on the next frame.
      if (groundActions_ == 0 && stepSeconds_ > 1.0f) {
        playerGround_->HammerSlamGroundF();
        ++groundActions_;
      } else if (groundActions_ == 1 && stepSeconds_ > 2.5f) {
        playerGround_->ElbowGround();
        ++groundActions_;
      } else if (groundActions_ == 2 && stepSeconds_ > 4.0f) {
        eng::Log::Info("Points fight: the player goes for a submission");
        if (playerGround_->SubmissionList.empty()) {
          playerGround_->Submission1();
        } else {
          playerGround_->RandomSubmission();
        }
        step_ = Step::Submission;
        stepSeconds_ = tapSeconds_ = 0;
      }
      return;
    case Step::Submission:
      stepSeconds_ += dt;
      tapSeconds_ += dt;
      if (contest_->Player1_DMG_MiniGame && tapSeconds_ > 0.3f) {
        contest_->ButtonPushEnergy();
        tapSeconds_ = 0;
      }
      // Ends when the opponent is off the ground, or after 20 s without that.
      if (!opponent_->GroundBool2 || stepSeconds_ > 20) {
        eng::Log::Info(opponent_->GroundBool2 ? "Points fight: still on the ground" : "Points fight: back to standing");
        step_ = Step::Done;
      }
      return;
    case Step::Done:
      return;
  }
}

namespace {

struct RegisterPointsFight {
  RegisterPointsFight() {
    eng::World::RegisterScene("PointsFight", [](eng::World& w) {
      // Defaults fill in just what is empty, so fighters and a mode chosen beforehand are kept.
      if (eng::Prefs::GetString("Player1").empty()) eng::Prefs::SetString("Player1", "Sam_Rookie");
      if (eng::Prefs::GetString("Player2").empty()) eng::Prefs::SetString("Player2", "Hiro_Tanabe");
      if (!eng::SaveFiles::Exists("Current_GameMode.txt?tag=Name")) {
        eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
      }
      eng::Prefs::SetInt("OptionsFirstTime", 1);
      eng::GameObject* driver = w.CreateObject("PointsFightDriver");
      driver->AddComponent<PointsFightDriver>();
      // Needed before the load below, which would otherwise take the driver away with this scene.
      w.DontDestroyOnLoad(driver);
      w.LoadScene(kFightScene);
    });
  }
} registerPointsFight;

}  // namespace

}  // namespace app
