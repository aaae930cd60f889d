/*
 * Turns the opponent's situation into one animator step bool at a time. Update gates the work,
 * then hands over to Decide or, at 30 stamina or less, to LowStaminaRetreat; both clear the old
 * step before a new one is picked. Dazed decisions set Injured and the combat component's
 * Blockchance instead of a step, and GuardHold turns Injured into BlockUp unless NoMoreBlocks has
 * its window open. Component pointers are gathered once in Start, so OtherPlayer has to be
 * assigned by then for its dazed state to count.
 */
#include "fighters/AIMovement.h"

#include "fighters/AICombat.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace mma {

MMA_REGISTER_COMPONENT(AIMovement) {
  b.Field("AI_AnimC", &AIMovement::AI_AnimC)
      .Field("OtherPlayer", &AIMovement::OtherPlayer)
      .Field("RingMiddle", &AIMovement::RingMiddle)
      .Field("Timer", &AIMovement::Timer)
      .Field("Add_ExtraTime", &AIMovement::Add_ExtraTime)
      .Field("Distance", &AIMovement::Distance)
      .Field("ringmiddleDistance", &AIMovement::ringmiddleDistance)
      .Field("RandomMovementInt", &AIMovement::RandomMovementInt)
      .Field("RandomDistance", &AIMovement::RandomDistance)
      .Field("DefensivBool", &AIMovement::DefensivBool)
      .Field("StartBlockChance", &AIMovement::StartBlockChance)
      .Field("StepCounter", &AIMovement::StepCounter)
      .Field("ToWeakToBlockMoreInt", &AIMovement::ToWeakToBlockMoreInt)
      .Field("BigStepBackward_Bool", &AIMovement::BigStepBackward_Bool)
      .Field("NoMoreBlocksBool", &AIMovement::NoMoreBlocksBool)
      .Field("notEveryFrame", &AIMovement::notEveryFrame)
      .Field("MediumDefensiv", &AIMovement::MediumDefensiv);
  b.Method("ResetMovement", &AIMovement::ResetMovement)
      .Method("MoveRandom2", &AIMovement::MoveRandom2)
      .Method("RotationMovement", &AIMovement::RotationMovement)
      .Method("Escape", &AIMovement::Escape)
      .Method("DefensiveMovement", &AIMovement::DefensiveMovement)
      .Method("DefensiveMovement2", &AIMovement::DefensiveMovement2)
      .Method("MoveRound0", &AIMovement::MoveRound0)
      .Method("NoMoreBlocks", &AIMovement::NoMoreBlocks);
}

namespace {
constexpr const char* kIncorrect = "Incorrect intelligence level.";
constexpr float kRingCentreRadius = 2.55f;
}  // namespace

// Range leaves out its upper bound, hence hi + 1. With 1000 to 3498, draws up to 1999 give 0, 2000
// to 2999 give 1 and 3000 to 3498 give 2, so the last choice comes up about half as often as the
// others.
int DrawStepChoice(int lo, int hi) { return eng::Random::Range(lo, hi + 1) / 1000 - 1; }

// At a step counter of 0, draws 0 to 800 pass, 801 in 1000; at 300, 501 do. A larger counter means
// fewer full guards.
bool DazedFullGuard(int draw, int stepCounter) { return draw <= 800 - stepCounter; }

void AIMovement::Start() { Cache(); }

void AIMovement::Cache() {
  combat_ = GetComponent<AICombat>();
  input_ = GetComponent<InputScript>();
  health_ = GetComponent<HealthScript>();
  look_ = GetComponent<LookAtScript>();
  playerInput_ = OtherPlayer ? OtherPlayer->GetComponent<InputScript>() : nullptr;
}

bool AIMovement::Dazed() const { return input_ && input_->NoPunchesKnockedOn; }
bool AIMovement::PlayerDazed() const { return playerInput_ && playerInput_->NoPunchesKnockedOn; }

// Five times the current frame time stands in for the five frames since the last pass. At 60
// frames per second a pass adds about 0.083 s, so the 0.65 s threshold is crossed on the eighth
// pass. While an attack plays the early return freezes both the timer and the guard.
void AIMovement::Update() {
  ++notEveryFrame;
  if (notEveryFrame % 5 != 0 || !AI_AnimC || AI_AnimC->GetInteger("Attack") != 0) return;
  Timer += 5 * eng::Time::deltaTime();
  if (OtherPlayer) Distance = eng::Distance(transform().position(), OtherPlayer->transform().position());
  const float stamina = health_ ? health_->energy : 0.0f;
  // A missing health component reads as stamina 0 and takes the retreat branch. A fighter both
  // dazed and at 30 or less picks no new step; its guard is still updated below.
  if (stamina > 30) {
    if (Timer > Add_ExtraTime + 0.65f) Decide();
  } else if (!Dazed() && Timer > 0.25f) {
    LowStaminaRetreat();
  }
  GuardHold();
}

// Step merely sets its bool, so a decision that skipped this would leave two step animations
// requested at once.
void AIMovement::ResetMovement() {
  if (!AI_AnimC) return;
  for (const char* step : kAIStepBools) AI_AnimC->SetBool(step, false);
}

void AIMovement::Step(const char* name) {
  if (AI_AnimC) AI_AnimC->SetBool(name, true);
}

const char* AIMovement::CurrentStep() const {
  if (!AI_AnimC) return nullptr;
  for (const char* step : kAIStepBools) {
    if (AI_AnimC->GetBool(step)) return step;
  }
  return nullptr;
}

void AIMovement::LogStep(const char* why) {
  // Only changes of footwork: a fighter walking in reads as one line, not one per decision.
  const char* step = CurrentStep();
  // Comparing pointers is enough here, because CurrentStep returns entries of the one kAIStepBools
  // array.
  if (step == lastLogged_) return;
  lastLogged_ = step;
  FightLog::Line("Opponent footwork: %s (%s, distance %.2f)", step ? step : "stands", why, Distance);
}

// Without a RingMiddle the distance is 0, which counts as inside the centre.
bool AIMovement::WithinRingCentre() {
  ringmiddleDistance = RingMiddle ? eng::Distance(transform().position(), RingMiddle->transform().position()) : 0.0f;
  return ringmiddleDistance < kRingCentreRadius;
}

void AIMovement::BigStepBack() { Step(BigStepBackward_Bool ? "BigStepBackwardSkilled" : "BigStepBackward"); }

// A full guard writes 100, otherwise the starting chance comes back. With slowOnFullGuard the
// extra 2 s puts the next decision 2.65 s away instead of 0.65 s.
void AIMovement::DazedGuardChoice(bool slowOnFullGuard) {
  const int draw = eng::Random::Range(0, 1000);
  if (!combat_) return;
  if (!DazedFullGuard(draw, StepCounter)) {
    combat_->Blockchance = StartBlockChance;
  } else {
    combat_->Blockchance = 100;
    if (slowOnFullGuard) Add_ExtraTime = 2;
  }
}

void AIMovement::Decide() {
  Timer = 0;
  // Draws 0.00 to 0.44, which moves both range limits together. At 0.20 the far branch begins
  // above 2.70 and the near one above 2.25; without DefensivBool the stored offset stays in use.
  if (DefensivBool) RandomDistance = static_cast<float>(eng::Random::Range(0, 45)) / 100.0f;
  ResetMovement();
  const bool dazed = Dazed();
  if (Distance > RandomDistance + 2.5f) {
    ResetMovement();
    if (dazed) {
      AI_AnimC->SetBool("Injured", true);
      DazedGuardChoice(true);
      FightLog::Line("Opponent is dazed and stays out of reach (guard chance %.0f%%)",
                     combat_ ? combat_->Blockchance : 0.0f);
      return;
    }
    if (combat_) combat_->Blockchance = StartBlockChance;
    Step("BigStepForward");
    LogStep("far");
    return;
  }
  if (Distance > RandomDistance + 2.05f) {
    if (dazed) {
      ResetMovement();
      AI_AnimC->SetBool("Injured", true);
      DazedGuardChoice(false);
      FightLog::Line("Opponent is dazed and holds its ground (guard chance %.0f%%)",
                     combat_ ? combat_->Blockchance : 0.0f);
      return;
    }
    Step("StepForward");
    Add_ExtraTime = 0;
    if (combat_) combat_->Blockchance = StartBlockChance;
    LogStep("near");
    return;
  }
  RandomMovementInt = eng::Random::Range(1, 26);
  if (dazed) {
    ResetMovement();
    AI_AnimC->SetBool("Injured", true);
    DazedGuardChoice(false);
    Add_ExtraTime = 2;
    FightLog::Line("Opponent is dazed in close (guard chance %.0f%%)", combat_ ? combat_->Blockchance : 0.0f);
    return;
  }
  Add_ExtraTime = 0;
  if (combat_) combat_->Blockchance = StartBlockChance;
  if (combat_ && combat_->MultiplayerBool) {
    RotationMovement();
  } else {
    MoveRandom2();
  }
  LogStep("close");
}

// Runs again each 0.25 s while stamina is low. Beyond 2.35 it closes in; nearer, it backs off
// while there is room around the ring centre and otherwise steps right. A dazed player turns
// either retreat into an advance.
void AIMovement::LowStaminaRetreat() {
  ResetMovement();
  if (Distance > 2.35f) {
    Step("BigStepForward");
  } else if (WithinRingCentre()) {
    if (PlayerDazed()) {
      Step("BigStepForward");
    } else {
      BigStepBack();
    }
  } else {
    Step(PlayerDazed() ? "BigStepForward" : "BigStepRight");
  }
  Add_ExtraTime = 0;
  Timer = 0;
  LogStep("low stamina");
}

// Of the 25 equally likely values, 13 walk in or circle, 6 go to Escape, 3 to DefensiveMovement,
// and 1, 3 and 20 are single small steps. Walking in uses the facing component's distance, not the
// one measured in Update.
void AIMovement::MoveRandom2() {
  switch (RandomMovementInt) {
    case 1:
      Step("StepRight");
      break;
    case 3:
      Step("StepLeft");
      break;
    case 20:
      if (WithinRingCentre()) {
        Step(PlayerDazed() ? "StepForward" : "StepBackward");
      } else {
        Step("StepRight");
      }
      break;
    case 8:
    case 11:
    case 13:
    case 14:
    case 21:
    case 24:
      Escape();
      break;
    case 9:
    case 12:
    case 22:
      DefensiveMovement();
      break;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 23:
    case 25:
      if (look_ && look_->Distance > 1.05f) {
        Step("StepForward");
      } else {
        RotationMovement();
      }
      break;
    default:
      eng::Log::Info(kIncorrect);
      break;
  }
}

// Of eight draws, three step right and four left; 2 steps back or forward near the centre, left
// elsewhere.
void AIMovement::RotationMovement() {
  switch (eng::Random::Range(1, 9)) {
    case 1:
    case 5:
    case 7:
      Step("StepRight");
      break;
    case 3:
    case 4:
    case 6:
    case 8:
      Step("StepLeft");
      break;
    case 2:
      if (WithinRingCentre()) {
        Step(PlayerDazed() ? "StepForward" : "StepBackward");
      } else {
        Step("StepLeft");
      }
      break;
    default:
      eng::Log::Info(kIncorrect);
      break;
  }
}

// Decide returns before the pickers when dazed, so the guard branch serves direct calls. A dazed
// player replaces the three evasive steps with one big step forward.
void AIMovement::Escape() {
  if (Dazed()) {
    if (AI_AnimC) AI_AnimC->SetBool("BlockUp", true);
    return;
  }
  const int k = DrawStepChoice(1000, 3498);
  if (PlayerDazed() && k >= 0 && k <= 2) {
    Step("BigStepForward");
    return;
  }
  const bool centre = WithinRingCentre();
  switch (k) {
    case 0:
      if (centre) {
        BigStepBack();
      } else {
        Step("BigStepLeft");
      }
      break;
    case 1:
      Step("BigStepRight");
      break;
    case 2:
      Step("BigStepLeft");
      break;
    default:
      eng::Log::Info(kIncorrect);
      break;
  }
}

// The draw gives 0 to 4, with 4 about half as likely as each of the others. Near the centre, 3 and
// 4 become big steps when the player is dazed.
void AIMovement::DefensiveMovement() {
  if (Dazed()) return;
  const int k = DrawStepChoice(1000, 5498);
  const bool centre = WithinRingCentre();
  switch (k) {
    case 0:
    case 2:
      Step("StepLeft");
      break;
    case 1:
      Step(centre ? "BigStepLeft" : "StepLeft");
      break;
    case 3:
      if (centre) {
        Step(PlayerDazed() ? "BigStepRight" : "StepRight");
      } else {
        Step("StepLeft");
      }
      break;
    case 4:
      if (centre) {
        Step(PlayerDazed() ? "BigStepLeft" : "StepLeft");
      } else {
        Step("StepRight");
      }
      break;
    default:
      eng::Log::Info(kIncorrect);
      break;
  }
}

void AIMovement::DefensiveMovement2() {
  if (Dazed()) return;
  ResetMovement();
  if (Distance > 2) {
    Step("StepForward");
  } else {
    BigStepBack();
  }
}

void AIMovement::MoveRound0() { RotationMovement(); }

// Acts while Injured is set. With ToWeakToBlockMoreInt at 0 the guard stays up for block counts 0
// to 3 and drops at 4. The no-block window is tested first, so it wins over the count.
void AIMovement::GuardHold() {
  if (!AI_AnimC) return;
  const bool critical = AI_AnimC->GetBool("Injured");
  if (NoMoreBlocksBool) {
    if (critical) AI_AnimC->SetBool("BlockUp", false);
    return;
  }
  if (!critical) return;
  const int blocked = health_ ? health_->BlockCounter2 : 0;
  AI_AnimC->SetBool("BlockUp", blocked < ToWeakToBlockMoreInt + 4);
}

void AIMovement::NoMoreBlocks() {
  // The damage code may call in before the footwork has started.
  NoMoreBlocksBool = true;
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(NoMoreBlocksWindow());
}

eng::Routine AIMovement::NoMoreBlocksWindow() {
  eng::Log::Info("NOOO MORE BLOCKS");
  if (AI_AnimC) AI_AnimC->SetBool("BlockUp", false);
  co_await eng::Wait::Seconds(3.0f);
  NoMoreBlocksBool = false;
  // The count restarts from 0, or GuardHold would still see it at its limit and keep the guard
  // down after the window.
  if (health_) health_->BlockCounter2 = 0;
}

}  // namespace mma
