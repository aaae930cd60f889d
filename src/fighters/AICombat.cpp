/*
 * Fights for the computer-controlled opponent: each frame Update runs either the guard step or the
 * open step, depending on the animator's "BlockUp" flag. The steps advance timers, draw a number
 * into RandomAttack, and pass control to a chooser that maps it to a strike and follow-up, or to a
 * special. Blows become ids in the animator's "Attack" integer, while clinch and ground actions go
 * through SubmissionInt or TackleScript. RandomAttack must be set before a chooser, a counter or
 * ON_GroundAI runs, since they read it instead of taking a parameter. AttackTimer paces the
 * attacks, and NoMoreAttack keeps new ones out while a follow-up routine is running.
 */
#include "fighters/AICombat.h"

#include <algorithm>

#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/MidPosition.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "match/Sounds.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/StartLookup.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace mma {

// playerInput_ and sounds_ are not in this table; Start looks them up and the code that reads them
// allows for null.
MMA_REGISTER_COMPONENT(AICombat) {
  b.Field("AI_Animator", &AICombat::AI_Animator)
      .Field("Player1Animator", &AICombat::Player1Animator)
      .Field("AIMovement", &AICombat::AIMovement)
      .Field("touchscript", &AICombat::touchscript)
      .Field("JoyStickGO", &AICombat::JoyStickGO)
      .Field("CamScript", &AICombat::CamScript)
      .Field("ControllerPlayer1", &AICombat::ControllerPlayer1)
      .Field("MidPositionScript", &AICombat::MidPositionScript)
      .Field("MiniGameBorderScript", &AICombat::MiniGameBorderScript)
      .Field("ClinchStayPos", &AICombat::ClinchStayPos)
      .Field("playerLookAtScript", &AICombat::playerLookAtScript)
      .Field("AI_Inputscript", &AICombat::AI_Inputscript)
      .Field("TackleScript", &AICombat::TackleScript)
      .Field("AI_HealthScript", &AICombat::AI_HealthScript)
      .Field("AI_LoockAtScript", &AICombat::AI_LoockAtScript)
      .Field("player1HealthScript", &AICombat::player1HealthScript)
      .Field("Blockchance", &AICombat::Blockchance)
      .Field("MoreAgressivF", &AICombat::MoreAgressivF)
      .Field("noCounterAttacks", &AICombat::noCounterAttacks)
      .Field("notSoSmart", &AICombat::notSoSmart)
      .Field("MultiplayerBool", &AICombat::MultiplayerBool)
      .Field("RandomGroundF", &AICombat::RandomGroundF)
      .Field("GroundFighterInt", &AICombat::GroundFighterInt)
      .Field("neededSpecialPunches", &AICombat::neededSpecialPunches)
      .Field("SuperPunchesF", &AICombat::SuperPunchesF)
      .Field("SuperKicksF", &AICombat::SuperKicksF)
      .Field("TutorialBool", &AICombat::TutorialBool)
      .Field("TakeDownList", &AICombat::TakeDownList)
      .Field("Player1SpeedF", &AICombat::Player1SpeedF)
      .Field("Player2SpeedF", &AICombat::Player2SpeedF)
      .Field("NoEventBool", &AICombat::NoEventBool)
      .Field("NoAttacksAIBool2", &AICombat::NoAttacksAIBool2)
      .Field("GroundBool2", &AICombat::GroundBool2)
      .Field("AI_IsON_TOP_Ground_Bool", &AICombat::AI_IsON_TOP_Ground_Bool)
      .Field("DeactivateGroundForNow", &AICombat::DeactivateGroundForNow)
      .Field("NotCloseToTheEndOfTheRound", &AICombat::NotCloseToTheEndOfTheRound)
      .Field("NoTMoreThenOneClinchEvent2", &AICombat::NoTMoreThenOneClinchEvent2)
      .Field("superHitCounter", &AICombat::superHitCounter)
      .Field("superComboCounter", &AICombat::superComboCounter)
      .Field("SpecialAttackPunches", &AICombat::SpecialAttackPunches)
      .Field("NO_Clinch_Counter2", &AICombat::NO_Clinch_Counter2)
      .Field("NotMoreThenTwoGround", &AICombat::NotMoreThenTwoGround)
      .Field("notmorenow", &AICombat::notmorenow)
      .Field("RandomAttack", &AICombat::RandomAttack)
      .Field("RandomDoubleAttack", &AICombat::RandomDoubleAttack)
      .Field("AttackTimer", &AICombat::AttackTimer)
      .Field("BlockTimer", &AICombat::BlockTimer)
      .Field("canBlockAgainF", &AICombat::canBlockAgainF)
      .Field("GroundTimerF", &AICombat::GroundTimerF)
      .Field("Blow20StaminaTimer", &AICombat::Blow20StaminaTimer)
      .Field("CanBlockAgain", &AICombat::CanBlockAgain)
      .Field("LastPunchLeftBool", &AICombat::LastPunchLeftBool)
      .Field("NoMoreAttack", &AICombat::NoMoreAttack)
      .Field("SuperPunchesCounter", &AICombat::SuperPunchesCounter)
      .Field("SuperKicksCounter", &AICombat::SuperKicksCounter)
      .Field("SuperPunchesCounter2", &AICombat::SuperPunchesCounter2)
      .Field("counterinty", &AICombat::counterinty)
      .Field("Submission_ON_TopCounter", &AICombat::Submission_ON_TopCounter)
      .Field("ClinchTwice2", &AICombat::ClinchTwice2)
      .Field("gotoncebelow20_Energy", &AICombat::gotoncebelow20_Energy);
  // These are the argument-free entry points plus AI_Dodge, which takes an int. Strike, Throw,
  // StartFollowUp and ThrowSpecial do the work behind them and are not registered.
  b.Method("CombatAI3", &AICombat::CombatAI3)
      .Method("Combat_Multiplayer", &AICombat::Combat_Multiplayer)
      .Method("CombatAI", &AICombat::CombatAI)
      .Method("TapJabHead", &AICombat::TapJabHead)
      .Method("SwipeR", &AICombat::SwipeR)
      .Method("SwipeUP", &AICombat::SwipeUP)
      .Method("TapJabBody", &AICombat::TapJabBody)
      .Method("SwipeRLow", &AICombat::SwipeRLow)
      .Method("SwipeDown", &AICombat::SwipeDown)
      .Method("DoubleAttackAI", &AICombat::DoubleAttackAI)
      .Method("DoubleAttackAI2", &AICombat::DoubleAttackAI2)
      .Method("DoubleAttackAI3", &AICombat::DoubleAttackAI3)
      .Method("RandomSuperHit", &AICombat::RandomSuperHit)
      .Method("RandomSuperKick", &AICombat::RandomSuperKick)
      .Method("RandomSuperSpecial_Multiplayer", &AICombat::RandomSuperSpecial_Multiplayer)
      .Method("RandomSuperCombo_Multiplayer", &AICombat::RandomSuperCombo_Multiplayer)
      .Method("CombatAI_Counter2", &AICombat::CombatAI_Counter2)
      .Method("Better_AICOUNTER", &AICombat::Better_AICOUNTER)
      .Method("AI_Dodge", &AICombat::AI_Dodge)
      .Method("RandomBlock", &AICombat::RandomBlock)
      .Method("ClinchFunction", &AICombat::ClinchFunction)
      .Method("Clinch_Knee_Kick", &AICombat::Clinch_Knee_Kick)
      .Method("ON_GroundAI", &AICombat::ON_GroundAI);
}

namespace {

// Logged when RandomAttack holds a number that the running switch or table has no case for.
constexpr const char* kIncorrect = "Incorrect intelligence level.";
// StartRoutine and the check in OnEnable must use the same name, or a NoMoreAttack flag left
// behind by a stopped routine would be judged wrongly.
constexpr const char* kFollowUpRoutine = "FollowUp";

// The attack ids of the basic strikes, as the log names them.
const char* BasicAttackName(int id) {
  // The position in the array is the attack id. Ids 1 to 6 go to the head and 7 to 12 to the body,
  // and each right-hand strike is its left-hand partner plus 3, for example 1 and 4.
  static constexpr const char* kNames[] = {
      "no attack",        "Left Jab",        "Left Hook",          "Left Uppercut",  "Right Cross",
      "Right Hook",       "Right Uppercut",  "Left Body Jab",      "Left Body Hook", "Left Body Uppercut",
      "Right Body Cross", "Right Body Hook", "Right Body Uppercut"};
  // The bound has to match the 13 entries above; an id outside 0 to 12 is named a special instead
  // of reading past the array.
  return id >= 0 && id <= 12 ? kNames[id] : "special";
}

// The layer-0 state that marks the left variant as just thrown, the two ids (left flag set / not)
// and whether the strike needs the overlay layer idle and drops the guard online.
struct StrikeDef {
  const char* leftState;
  int whenFlag, otherwise;
  bool needsOverlayIdle;
  // Matters only while MultiplayerBool is set; offline, each basic strike lowers the guard
  // whatever this says.
  bool dropsGuardOnline;
};
// The enum value is the row index, so the rows must stay in the order of AIStrike and a new strike
// needs its row at the same position.
const StrikeDef& Def(AIStrike s) {
  static const StrikeDef kDefs[] = {
      {"", 0, 0, true, true},                     // None
      {"LeftJab", 4, 1, true, true},              // TapJabHead
      {"LeftHook", 5, 2, false, true},            // SwipeR
      {"LeftUppercut", 6, 3, true, false},        // SwipeUP
      {"LeftJabBody", 10, 7, true, true},         // TapJabBody
      {"RightUppercutBody", 11, 8, true, false},  // SwipeRLow
      {"LeftHookBody", 12, 9, true, false},       // SwipeDown
  };
  return kDefs[static_cast<int>(s)];
}

}  // namespace

// Maps a draw of 1 to 20 to a strike, its follow-up and whether a due special may replace it. It
// only looks up the answer and changes no state, so the caller decides what is thrown.
AIChoice CloseRangeChoice(int value) {
  using S = AIStrike;
  using F = AIFollowUp;
  switch (value) {
    case 2:
    case 14:
      return {true, true, S::SwipeR, F::DoubleAttackAI2};
    case 3:
      return {true, true, S::SwipeUP, F::None};
    case 5:
      return {true, true, S::SwipeR, F::DoubleAttackAI};
    case 6:
      return {true, true, S::SwipeDown, F::DoubleAttackAI3};
    // 8 is the one number here that throws its basic strike even when a special is due.
    case 8:
      return {true, false, S::SwipeR, F::DoubleAttackAI};
    case 10:
      return {true, true, S::SwipeDown, F::DoubleAttackAI};
    case 11:
      return {true, true, S::SwipeRLow, F::DoubleAttackAI2};
    case 12:
      return {true, true, S::TapJabBody, F::DoubleAttackAI};
    case 1:
    case 4:
    case 7:
    case 9:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
      // Eleven of the twenty numbers end here, which makes the jab with its plain follow-up the
      // commonest close-range attack.
      return {true, true, S::TapJabHead, F::DoubleAttackAI};
    default:
      return {};
  }
}

// Covers 1 to 9 and never asks for a special, so streak counters that are due wait for a
// close-range choice.
AIChoice MidRangeChoice(int value) {
  using S = AIStrike;
  using F = AIFollowUp;
  switch (value) {
    case 1:
    case 4:
      return {true, false, S::TapJabHead, F::DoubleAttackAI};
    case 2:
      return {true, false, S::SwipeR, F::DoubleAttackAI2};
    case 3:
      return {true, false, S::SwipeUP, F::DoubleAttackAI3};
    case 5:
      return {true, false, S::SwipeR, F::DoubleAttackAI};
    case 6:
      return {true, false, S::SwipeDown, F::DoubleAttackAI3};
    case 7:
    case 8:
    case 9:
      return {true, false, S::TapJabHead, F::DoubleAttackAI2};
    default:
      return {};
  }
}

// The + 1 brings hi into the draw, and the division cuts off the remainder. With 1499 to 9498 the
// result is 1 to 9, but 1 comes from 501 draws and 9 from 499, while the numbers between get 1000
// each, so both ends are about half as likely.
int DrawChoiceValue(int lo, int hi) { return eng::Random::Range(lo, hi + 1) / 1000; }

// True means the special is held back. The integer division grants one special per five full hits:
// with 12 landed, 12 / 5 is 2, so a fighter with 2 thrown may throw a third, and with 3 thrown
// must wait.
bool SpecialRationed(int landed, int specialsThrown) { return landed / 5 < specialsThrown; }

// randomGroundF acts as a percentage capped at 45. At 30, draw 2999 gives 29 and wins while 3000
// gives 30 and loses; at 80, draws above 4499 still lose.
bool ClinchDrawWins(int draw, float randomGroundF) {
  return draw <= 4499 && static_cast<float>(draw / 100) < randomGroundF;
}

const char* AIStrikeName(AIStrike strike) {
  switch (strike) {
    case AIStrike::TapJabHead:
      return "TapJabHead";
    case AIStrike::SwipeR:
      return "SwipeR";
    case AIStrike::SwipeUP:
      return "SwipeUP";
    case AIStrike::TapJabBody:
      return "TapJabBody";
    case AIStrike::SwipeRLow:
      return "SwipeRLow";
    case AIStrike::SwipeDown:
      return "SwipeDown";
    case AIStrike::None:
      break;
  }
  return "none";
}

// None, or a value outside the enum, leaves the switch and takes the text at the end.
const char* AIFollowUpName(AIFollowUp followUp) {
  switch (followUp) {
    case AIFollowUp::DoubleAttackAI:
      return "DoubleAttackAI";
    case AIFollowUp::DoubleAttackAI2:
      return "DoubleAttackAI2";
    case AIFollowUp::DoubleAttackAI3:
      return "DoubleAttackAI3";
    case AIFollowUp::None:
      break;
  }
  return "no follow-up";
}

// ---- lifecycle ----

void AICombat::Start() {
  // These are found, not authored: this fighter's own components and the player's health.
  AI_Inputscript = eng::FoundAtStart(*this, GetComponent<InputScript>(), "AI_Inputscript");
  TackleScript = eng::FoundAtStart(*this, GetComponent<Tackle>(), "TackleScript");
  AI_HealthScript = eng::FoundAtStart(*this, GetComponent<HealthScript>(), "AI_HealthScript");
  AI_LoockAtScript = eng::FoundAtStart(*this, GetComponent<LookAtScript>(), "AI_LoockAtScript");
  // Health and input of the player are searched upward from its animator. Without that animator
  // playerInput_ is not looked up here, and PlayerDazed answers false while it is null.
  if (Player1Animator) {
    player1HealthScript =
        eng::FoundAtStart(*this, Player1Animator->GetComponentInParent<HealthScript>(), "player1HealthScript");
    playerInput_ = Player1Animator->GetComponentInParent<InputScript>();
  }
  sounds_ = gameObject()->world().FindObjectOfType<Sounds>();
  if (AIMovement) AIMovement->StartBlockChance = Blockchance;
}

void AICombat::OnEnable() {
  // A follow-up stopped with its object (hidden during a knock-down) never clears the flag itself.
  if (NoMoreAttack && !IsRoutineRunning(kFollowUpRoutine)) NoMoreAttack = false;
}

void AICombat::Update() {
  // GuardStep, OpenStep and DropGuard use AI_Animator without a test of their own, so this return
  // protects them.
  if (!AI_Animator) return;
  const float dt = eng::Time::deltaTime();
  // The guard is read once per frame. A guard raised inside OpenStep is first handled by GuardStep
  // on the next frame, and the two steps never run in the same one.
  if (GuardUp()) {
    GuardStep(dt);
  } else {
    OpenStep(dt);
  }
}

// ---- what the rules read ----

bool AICombat::GuardUp() const { return AI_Animator && AI_Animator->GetBool("BlockUp"); }

// Attack ranges use the distance kept by AIMovement and fall back to the look-at distance. Clinch,
// block and cover checks use FacingDistance directly, so the two values can differ.
float AICombat::RangeDistance() const {
  if (AIMovement) return AIMovement->Distance;
  return FacingDistance();
}

// The huge fallback counts as out of reach, so without a look-at script no clinch starts and no
// guard is raised.
float AICombat::FacingDistance() const { return AI_LoockAtScript ? AI_LoockAtScript->Distance : 1e9f; }

bool AICombat::Dazed() const { return AI_Inputscript && AI_Inputscript->NoPunchesKnockedOn; }
bool AICombat::PlayerDazed() const { return playerInput_ && playerInput_->NoPunchesKnockedOn; }
// Reports 0 without a health script, which fails the "more than 40" tests and so keeps the
// guard-break attacks from being thrown.
float AICombat::Stamina() const { return AI_HealthScript ? AI_HealthScript->energy : 0.0f; }

float AICombat::StaminaRatio() const {
  // Also keeps the division below away from a zero or negative StartEnergy. The 0 returned reads
  // as exhausted and stops the timed standing attacks.
  if (!AI_HealthScript || AI_HealthScript->StartEnergy <= 0) return 0.0f;
  return AI_HealthScript->energy / AI_HealthScript->StartEnergy;
}

int AICombat::OwnAttack() const { return AI_Animator ? AI_Animator->GetInteger("Attack") : 0; }

bool AICombat::InState(int layer, const char* state) const {
  return AI_Animator && AI_Animator->GetCurrentStateInfo(layer).IsName(state);
}

bool AICombat::PlayerInState(int layer, const char* state) const {
  return Player1Animator && Player1Animator->GetCurrentStateInfo(layer).IsName(state);
}

bool AICombat::LayerFiveIdle() const { return InState(5, "Layer5Idle"); }
int AICombat::LandedPunches() const { return AI_Inputscript ? AI_Inputscript->TotalPunches : 0; }
int AICombat::LandedKicks() const { return AI_Inputscript ? AI_Inputscript->TotalKicks : 0; }

// ---- the guard held ----

void AICombat::DropGuard(const char* why) {
  // GuardStep can call this several times in one frame; testing the flag first means only the call
  // that really lowers the guard is logged.
  if (GuardUp()) FightLog::Line("Opponent lowers its guard (%s)", why);
  AI_Animator->SetBool("BlockUp", false);
  BlockTimer = 0;
  if (AI_HealthScript) AI_HealthScript->BlockCounter2 = 0;
  // Restarts the readiness count in OpenStep, so after a drop that step needs more than 2.75 s
  // without a guard before it sets CanBlockAgain.
  canBlockAgainF = 0;
  CanBlockAgain = false;
}

void AICombat::GuardBreakAttack() {
  // Draws 1 to 9, the numbers MidRangeChoice knows. Callers lower the guard first, because
  // CombatAI returns at once while it is up.
  RandomAttack = DrawChoiceValue(1499, 9498);
  // Cleared even when stamina is too low to attack, so a tired fighter waits out the interval
  // again, and later checks in the same GuardStep see the new value.
  AttackTimer = 0;
  if (Stamina() > 40) {
    FightLog::Line("Opponent attacks out of its guard (choice %d)", RandomAttack);
    CombatAI();
  }
}

void AICombat::GuardStep(float dt) {
  // An injured fighter keeps its guard as it is: neither the reasons to lower it nor the 3 s limit
  // are looked at.
  if (AI_Animator->GetBool("Injured")) return;
  const float d = RangeDistance();
  // The same band as mid range in OpenStep: 1.25 belongs to it and 1.65 does not.
  const bool inReach = d >= 1.25f && d < 1.65f;
  // GuardStep does not advance AttackTimer, so this tests the time gathered before the guard went
  // up. MoreAgressivF shortens the wait: at 0.5 the timer has to pass 1.25 s.
  const bool timerDue = AttackTimer > 1.75f - MoreAgressivF;

  // The checks from here on run one after another without returning, so more than one reason can
  // act in a frame.
  if (Player1Animator && Player1Animator->GetBool("BlockUp")) {
    DropGuard("the player covers up");
    if (inReach && timerDue) GuardBreakAttack();
  }
  // The player counts as busy when layer 2 is out of its rest state, and also when there is no
  // player animator. This attack neither waits for AttackTimer nor clears it.
  if (!PlayerInState(2, "New State")) {
    DropGuard("the player is busy");
    if (inReach) {
      RandomAttack = DrawChoiceValue(1499, 9498);
      if (Stamina() > 40) CombatAI();
    }
  }
  if (PlayerDazed()) {
    DropGuard("the player is dazed");
    // Reads AttackTimer afresh instead of using timerDue, since an attack earlier in this frame
    // may have cleared it.
    if (inReach && AttackTimer > 1.75f - MoreAgressivF) GuardBreakAttack();
  }
  // DropGuard sets this to 0, so if the guard was lowered above, the 3 s test sees only this
  // frame's time.
  BlockTimer += dt;
  if (BlockTimer > 3) {
    DropGuard("held 3 s");
    if (inReach && AttackTimer > 1.75f - MoreAgressivF) GuardBreakAttack();
  }
  // Full stamina is an exact match with StartEnergy, so a fighter that has spent even a little
  // keeps its guard on this count.
  if (FacingDistance() > 1.9f || (AI_HealthScript && AI_HealthScript->energy == AI_HealthScript->StartEnergy)) {
    DropGuard(FacingDistance() > 1.9f ? "out of reach" : "stamina full");
    AttackTimer = 0;
    // The 0 is the AttackTimer just cleared, so this attack comes only when MoreAgressivF is above
    // 1.75.
    if (inReach && 0 > 1.75f - MoreAgressivF) GuardBreakAttack();
  }
}

// ---- no guard ----

void AICombat::OpenStep(float dt) {
  // Guard readiness.
  canBlockAgainF += dt;
  // The count keeps growing during an attack, so a fighter past 2.75 s becomes ready on the first
  // frame its "Attack" integer is back at 0.
  if (canBlockAgainF > 2.75f && OwnAttack() == 0) {
    CanBlockAgain = true;
    canBlockAgainF = 0;
    BlockTimer = 0;
    // Blockchance is divided by 20 to give a percentage: a value of 60 clears BlockCounter2 in 3
    // of 100 cases.
    if (eng::Random::Range(0.0f, 100.0f) < Blockchance / 20 && AI_HealthScript) AI_HealthScript->BlockCounter2 = 0;
  }

  // Clinch check.
  if (!TutorialBool) {
    // Runs at five times real speed, so the climb from -30 to 19 takes 49 / 5, or 9.8 s.
    GroundTimerF += 5 * dt;
    const float facing = FacingDistance();
    // GroundFighterInt is tested above 0 before it divides, and that order prevents a division by
    // zero. The division drops fractions: at 4 the opponent needs more than 15 punches, at 7 more
    // than 8.
    const bool ready = GroundTimerF > 19 && MidPositionScript && MidPositionScript->PlayersInTheRing == 2 &&
                       !NoEventBool && !GroundBool2 && PlayerInState(2, "New State") && facing > 0.35f &&
                       facing < 1.4f && GroundFighterInt > 0 && LandedPunches() > 60 / GroundFighterInt;
    if (ready) {
      const int a = eng::Random::Range(0, 10000);
      const bool playerHasClinch =
          player1HealthScript && std::find(player1HealthScript->SpecialGenerationList.begin(),
                                           player1HealthScript->SpecialGenerationList.end(),
                                           "CD") != player1HealthScript->SpecialGenerationList.end();
      // Besides the draw, "CD" must be in the player's list. ClinchTwice2 limits these clinches to
      // GroundFighterInt, and NoTMoreThenOneClinchEvent2 blocks another while it is not 0.
      if (ClinchDrawWins(a, RandomGroundF) && !NotCloseToTheEndOfTheRound && playerHasClinch &&
          ClinchTwice2 < GroundFighterInt && NoTMoreThenOneClinchEvent2 == 0) {
        // The conditions in ready already cover the refusals in ClinchStart, whose reach of 1.5 is
        // wider than the 1.4 here, so the counters below count clinches that did start.
        ClinchFunction();
        ++ClinchTwice2;
        ++NoTMoreThenOneClinchEvent2;
      }
      // A lost draw pays too: without this the draw would be repeated each frame until it won.
      GroundTimerF = -30;
    }
  }

  if (GroundBool2) {
    if (!DeactivateGroundForNow) {
      AttackTimer += dt;
      // Gives 1 or 2, the only numbers ON_GroundAI accepts. It is redrawn each frame, and the
      // value from the frame in which the timer runs out is the one used.
      RandomAttack = DrawChoiceValue(1499, 2498);
      if (AttackTimer > 0.45f) {
        // Reset first: a pause the action starts sets the timer to -3 for a 3.45 s wait.
        AttackTimer = 0;
        ON_GroundAI();
      }
    }
  } else if (!NoAttacksAIBool2 && !GuardUp() && !Dazed() && !NoMoreAttack) {
    // The two timers below advance only in this branch, so they stand still while the fighter is
    // dazed, on the ground or in a follow-up.
    const float r = StaminaRatio();
    const float d = RangeDistance();
    AttackTimer += dt;
    Blow20StaminaTimer += dt;
    if (AttackTimer > 1.95f - MoreAgressivF && d < 1.25f) {
      RandomAttack = DrawChoiceValue(1499, 20498);
      // The stamina needed rises with distance: more than 50% here, 75% at mid range and 85% for
      // the long jab.
      if (r > 0.5f) {
        FightLog::Line("Opponent attacks at close range (choice %d, distance %.2f)", RandomAttack, d);
        ChooseClose(MultiplayerBool);
        // Cleared even if ChooseClose refused to throw, so a blocked attempt costs a full
        // interval.
        AttackTimer = 0;
      } else if (Blow20StaminaTimer > 2) {
        // When too tired, AttackTimer stays due and this branch is reached each frame; the second
        // timer limits the call for cover to once in about 2 s.
        Blow20StaminaTimer = 0;
        gotoncebelow20_Energy = true;
        FightLog::Line("Opponent is too tired to attack (stamina %.0f%%) and looks for cover", r * 100);
      }
    }
    // Under 1.25 neither band below matches, which leaves the timer alone for the close-range rule
    // above.
    if (AttackTimer > 2.05f - MoreAgressivF) {
      if (d >= 1.25f && d < 1.65f) {
        RandomAttack = DrawChoiceValue(1499, 9498);
        if (r > 0.75f) {
          FightLog::Line("Opponent attacks at mid range (choice %d, distance %.2f)", RandomAttack, d);
          CombatAI();
        }
        // Cleared whether or not stamina allowed the attack, so a tired fighter checks again only
        // after another full wait.
        AttackTimer = 0;
      } else if (d >= 1.65f && d < 2.0f) {
        if (r > 0.85f) {
          FightLog::Line("Opponent jabs from long range (distance %.2f)", d);
          TapJabHead();
        }
        AttackTimer = 0;
      }
    }
  }

  // Low-stamina defence.
  if (gotoncebelow20_Energy && OwnAttack() == 0 && FacingDistance() < 2 && InState(2, "New State")) {
    // Drawn anew each frame while the flag is set, so a fighter that may block usually covers up
    // within a few frames. With notSoSmart it never does and only moves defensively.
    if (eng::Random::Range(0.0f, 100.0f) > 50 && !notSoSmart && CanBlockAgain) {
      AI_Animator->SetBool("BlockUp", true);
      BlockTimer = 0;
      gotoncebelow20_Energy = false;
      CanBlockAgain = false;
      FightLog::Line("Opponent covers up, low on stamina");
    }
    if (AIMovement) AIMovement->DefensiveMovement();
  }
}

// ---- choosers ----

void AICombat::ChooseClose(bool online) {
  // Layer 4 must show "NoBlock" and layer 5 must be idle, which stops a new attack from starting
  // over a block or an overlay move.
  if (GuardUp() || !InState(4, "NoBlock") || !LayerFiveIdle() || Dazed() || GroundBool2 || NoAttacksAIBool2) return;
  if (RandomAttack < 1 || RandomAttack > 20) return;
  BlockTimer = 0;
  const AIChoice c = CloseRangeChoice(RandomAttack);
  if (c.specialFirst) {
    // The combination is tested first, so it wins when both streaks are due. The special takes the
    // place of the basic strike and its follow-up.
    if (superComboCounter >= 13) {
      online ? RandomSuperCombo_Multiplayer() : RandomSuperKick();
      return;
    }
    if (superHitCounter >= 9) {
      online ? RandomSuperSpecial_Multiplayer() : RandomSuperHit();
      return;
    }
  }
  Throw(c.strike, c.followUp);
}

void AICombat::CombatAI3() { ChooseClose(false); }
void AICombat::Combat_Multiplayer() { ChooseClose(true); }

void AICombat::CombatAI() {
  // Stricter than ChooseClose in one point: a dodge in progress also stops the attack.
  if (GuardUp() || AI_Animator->GetInteger("DodgeInt") != 0 || !InState(4, "NoBlock") || !LayerFiveIdle() || Dazed() ||
      GroundBool2 || NoAttacksAIBool2)
    return;
  AI_Animator->SetBool("BlockUp", false);
  BlockTimer = 0;
  const AIChoice c = MidRangeChoice(RandomAttack);
  // Only 1 to 9 are handled, so a RandomAttack left over from a close-range draw, such as 15,
  // would be logged and nothing thrown.
  if (!c.handled) {
    eng::Log::Info(kIncorrect);
    return;
  }
  Throw(c.strike, c.followUp);
}

void AICombat::Throw(AIStrike strike, AIFollowUp followUp) {
  // Strike does not report whether it threw, so the follow-up is tried even when the first blow
  // was refused; FollowUp makes its own checks.
  Strike(strike);
  if (followUp != AIFollowUp::None) StartFollowUp(followUp);
}

// ---- basic strikes ----

void AICombat::Strike(AIStrike strike) {
  if (strike == AIStrike::None || !AI_Animator || NoAttacksAIBool2) return;
  const StrikeDef& s = Def(strike);
  if (s.needsOverlayIdle && !LayerFiveIdle()) return;
  // Corrects the flag from what the animator is playing: if the left variant is on layer 0, the
  // right one has to come next.
  if (InState(0, s.leftState)) LastPunchLeftBool = true;
  if (!MultiplayerBool || s.dropsGuardOnline) AI_Animator->SetBool("BlockUp", false);
  // Left and right alternate through the shared flag. A head jab with the flag clear writes 1 and
  // sets it; another then writes 4 and clears it. Different strikes share the flag, so a hook
  // after a left jab comes from the right.
  const int id = LastPunchLeftBool ? s.whenFlag : s.otherwise;
  AI_Animator->SetInteger("Attack", id);
  LastPunchLeftBool = !LastPunchLeftBool;
  FightLog::Line("Opponent throws %s (%d)", BasicAttackName(id), id);
}

void AICombat::TapJabHead() { Strike(AIStrike::TapJabHead); }
void AICombat::SwipeR() { Strike(AIStrike::SwipeR); }
void AICombat::SwipeUP() { Strike(AIStrike::SwipeUP); }
void AICombat::TapJabBody() { Strike(AIStrike::TapJabBody); }
void AICombat::SwipeRLow() { Strike(AIStrike::SwipeRLow); }
void AICombat::SwipeDown() { Strike(AIStrike::SwipeDown); }

// ---- follow-ups ----

void AICombat::DoubleAttackAI() { StartFollowUp(AIFollowUp::DoubleAttackAI); }
void AICombat::DoubleAttackAI2() { StartFollowUp(AIFollowUp::DoubleAttackAI2); }
void AICombat::DoubleAttackAI3() { StartFollowUp(AIFollowUp::DoubleAttackAI3); }

void AICombat::StartFollowUp(AIFollowUp followUp) {
  // Nothing is started on an inactive object, so no follow-up raises NoMoreAttack there.
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(kFollowUpRoutine, FollowUp(followUp));
}

// Asked again before each blow, because distance, guard, daze or a ground event can change during
// the waits. DoubleAttackAI3 also wants layer 1 at rest.
bool AICombat::FollowUpGate(bool needsReactionsIdle) const {
  return RangeDistance() < 1.95f && !GuardUp() && AI_Animator->GetInteger("DodgeInt") == 0 && InState(4, "NoBlock") &&
         !NoAttacksAIBool2 && !Dazed() && !GroundBool2 && (!needsReactionsIdle || InState(1, "New State"));
}

eng::Routine AICombat::FollowUp(AIFollowUp kind) {
  const bool needsReactionsIdle = kind == AIFollowUp::DoubleAttackAI3;
  const float firstWait = kind == AIFollowUp::DoubleAttackAI2 ? 0.5f : 0.45f;
  // The second blow is a jab, an uppercut or a hook, depending on the kind; the third is drawn at
  // random for each of them.
  const AIStrike second = kind == AIFollowUp::DoubleAttackAI    ? AIStrike::TapJabHead
                          : kind == AIFollowUp::DoubleAttackAI2 ? AIStrike::SwipeUP
                                                                : AIStrike::SwipeR;
  // Leaves before NoMoreAttack is raised, so a refused follow-up has nothing to undo.
  if (!AI_Animator || !LayerFiveIdle() || !FollowUpGate(false)) co_return;
  // Closes the standing attack branch in OpenStep until the last line of this routine. A failed
  // gate below skips its blow but still goes on to that line, so do not add an early return after
  // this point.
  NoMoreAttack = true;
  AttackTimer = 0;
  co_await eng::Wait::Seconds(firstWait);
  if (FollowUpGate(needsReactionsIdle)) {
    FightLog::Line("Opponent follows up (%s)", AIFollowUpName(kind));
    Strike(second);
  }
  co_await eng::Wait::Seconds(0.5f);
  if (FollowUpGate(needsReactionsIdle)) {
    // Draws an id from 1 to 7 and writes it directly instead of through Strike, so the left and
    // right flag does not change.
    RandomDoubleAttack = DrawChoiceValue(1499, 7498);
    AI_Animator->SetInteger("Attack", RandomDoubleAttack);
    FightLog::Line("Opponent finishes the combination with %s (%d)", BasicAttackName(RandomDoubleAttack),
                   RandomDoubleAttack);
  }
  NoMoreAttack = false;
}

// ---- specials ----

int AICombat::NextSpecial(const std::vector<int>& list, int& cursor) {
  // The list must not be empty; ThrowSpecial checks that before calling. A cursor outside the
  // list, for example after the list got shorter, starts again at 0.
  if (cursor < 0 || cursor >= static_cast<int>(list.size())) cursor = 0;
  const int id = list[static_cast<size_t>(cursor)];
  ++cursor;
  // Wraps at once so the stored cursor is a valid index: with three entries, cursor 2 returns the
  // last one and is left at 0.
  if (cursor > static_cast<int>(list.size()) - 1) cursor = 0;
  return id;
}

namespace {
// What tells the two specials apart; everything else about throwing one is shared.
struct SpecialRule {
  const char* name;
  // Pointers to members let one constexpr rule serve each fighter: ThrowSpecial applies them to
  // its own object, so counters are read and raised in place.
  std::vector<int> AICombat::*list;
  int AICombat::*cursor;
  int AICombat::*streak;     // landed-hit counter that calls for this special
  int AICombat::*ownThrows;  // this special's own count of throws, if it keeps one
  bool needsIdleReactions;   // layer 5 must be idle
  bool opensCombination;     // starts the combination bookkeeping of the executor
  bool rationedOnOwnThrows;  // rationing counts own throws in place of landed kicks
  // Decides whether a throw without rationing raises the counters; rationed throws raise them
  // either way.
  bool countsThrowsOnline;
};

constexpr SpecialRule kSpecialPunch{.name = "special punch",
                                    .list = &AICombat::SuperPunchesF,
                                    .cursor = &AICombat::SuperPunchesCounter,
                                    .streak = &AICombat::superHitCounter,
                                    .ownThrows = nullptr,
                                    .needsIdleReactions = true,
                                    .opensCombination = false,
                                    .rationedOnOwnThrows = false,
                                    .countsThrowsOnline = true};
// Online it raises no throw counter at all, not even the shared one.
constexpr SpecialRule kSpecialCombination{.name = "special combination",
                                          .list = &AICombat::SuperKicksF,
                                          .cursor = &AICombat::SuperKicksCounter,
                                          .streak = &AICombat::superComboCounter,
                                          .ownThrows = &AICombat::counterinty,
                                          .needsIdleReactions = false,
                                          .opensCombination = true,
                                          .rationedOnOwnThrows = true,
                                          .countsThrowsOnline = false};
}  // namespace

void AICombat::ThrowSpecial(AISpecial kind, bool rationed) {
  const SpecialRule& rule = kind == AISpecial::Combination ? kSpecialCombination : kSpecialPunch;
  // These refusals come before anything is changed, so a special that can't be thrown keeps its
  // streak for the next try.
  if (!AI_Animator || NoAttacksAIBool2 || (rule.needsIdleReactions && !LayerFiveIdle())) return;
  AI_Animator->SetBool("BlockUp", false);
  BlockTimer = 0;
  const std::vector<int>& list = this->*rule.list;
  // The punch is rationed on punches plus kicks, the combination on punches plus its own earlier
  // throws.
  const int landed = LandedPunches() + (rule.rationedOnOwnThrows ? this->*rule.ownThrows : LandedKicks());
  // An empty list takes the fallback too: the fighter has no such special to throw.
  if ((rationed && SpecialRationed(landed, SuperPunchesCounter2)) || list.empty()) {
    if (rationed) {
      FightLog::Line("Opponent saves its %s (%d landed hits, %d specials thrown)", rule.name, landed,
                     SuperPunchesCounter2);
    }
    // The streak counter is not cleared on this path, so the special stays due and is tried again
    // at the next choice that allows it.
    TapJabHead();
    StartFollowUp(AIFollowUp::DoubleAttackAI);
    return;
  }
  if (rationed || rule.countsThrowsOnline) {
    if (rule.ownThrows) ++(this->*rule.ownThrows);
    // Shared by both specials, so a special punch also uses up allowance of the combination and
    // the other way round.
    ++SuperPunchesCounter2;
  }
  // The combination state is prepared before its id is written to the animator below.
  if (rule.opensCombination && AI_Inputscript) {
    AI_Inputscript->ComboThroughCounter = 0;
    AI_Inputscript->ComboBool = true;
    AI_Inputscript->ComboMissedBool = true;
  }
  const int id = NextSpecial(list, this->*rule.cursor);
  AI_Animator->SetInteger("Attack", id);
  this->*rule.streak = 0;
  FightLog::Line("Opponent throws its %s %d", rule.name, id);
}

// The offline pair is rationed by landed hits. The _Multiplayer pair is not, and it falls back to
// the jab only when its list is empty.
void AICombat::RandomSuperHit() { ThrowSpecial(AISpecial::Punch, /*rationed=*/true); }
void AICombat::RandomSuperKick() { ThrowSpecial(AISpecial::Combination, /*rationed=*/true); }
void AICombat::RandomSuperSpecial_Multiplayer() { ThrowSpecial(AISpecial::Punch, /*rationed=*/false); }
void AICombat::RandomSuperCombo_Multiplayer() { ThrowSpecial(AISpecial::Combination, /*rationed=*/false); }

// ---- answers to the player ----

void AICombat::CombatAI_Counter2() {
  if (!AI_Animator || GroundBool2 || !LayerFiveIdle() || noCounterAttacks) return;
  const int punches = LandedPunches();
  switch (RandomAttack) {
    case 19:
      // Integer Range(0, 100) above 74 lets a quarter of the remaining cases through. ThrowSpecial
      // then applies its own stricter rule: with 20 hits and 5 thrown, 20 / 4 passes here, but 20
      // / 5 is below 5 and a jab comes instead.
      if (punches >= 5 && (SuperPunchesCounter2 <= (punches + LandedKicks()) / 4 || eng::Random::Range(0, 100) > 74)) {
        FightLog::Line("Opponent counters with a special punch");
        RandomSuperHit();
      } else {
        RandomBlock();
      }
      break;
    case 20:
      // Adds counterinty in place of kicks, matching how ThrowSpecial rations the combination.
      if (punches >= 5 && (SuperPunchesCounter2 <= (punches + counterinty) / 4 || eng::Random::Range(0, 100) > 74)) {
        FightLog::Line("Opponent counters with a special combination");
        RandomSuperKick();
      } else {
        RandomBlock();
      }
      break;
    default:
      eng::Log::Info(kIncorrect);
      break;
  }
}

void AICombat::Better_AICOUNTER() {
  if (!AI_Animator) return;
  switch (RandomAttack) {
    case 18:
      // The upper bound is left out of the draw, so this gives dodge 1, 2 or 3.
      AI_Dodge(eng::Random::Range(1, 4));
      break;
    case 19:
    case 20:
      // Due streaks come first and go through the unrationed specials, whatever MultiplayerBool
      // says.
      if (superComboCounter >= 13) {
        RandomSuperCombo_Multiplayer();
      } else if (superHitCounter >= 9) {
        RandomSuperSpecial_Multiplayer();
      } else if (RandomAttack == 19) {
        FightLog::Line("Opponent counters with a jab");
        TapJabHead();
      } else {
        FightLog::Line("Opponent counters with a combination");
        // No opening strike is thrown here, so the first blow is the routine's uppercut after 0.5
        // s.
        StartFollowUp(AIFollowUp::DoubleAttackAI2);
      }
      break;
    default:
      FightLog::Line("Opponent counters with a combination");
      StartFollowUp(AIFollowUp::DoubleAttackAI2);
      break;
  }
}

void AICombat::AI_Dodge(int DodgeInt) {
  if (!AI_Animator) return;
  // Ids above 12 lie beyond the basic strikes, and the opponent does not dodge those.
  if (Player1Animator && Player1Animator->GetInteger("Attack") > 12) return;
  switch (DodgeInt) {
    case 1:
      AI_Animator->SetTrigger("Dodge1");
      break;
    case 2:
      AI_Animator->SetTrigger("Dodge2");
      break;
    case 3:
      AI_Animator->SetTrigger("Dodge3");
      break;
    default:
      break;
  }
  if (AI_Inputscript) AI_Inputscript->SuccesfullDodge = true;
  // Takes back a strike already requested, so the dodge replaces it.
  AI_Animator->SetInteger("Attack", 0);
  FightLog::Line("Opponent dodges (Dodge%d)", DodgeInt);
}

void AICombat::RandomBlock() {
  if (!AI_Animator) return;
  // A block needs a fighter at rest: no reaction on layer 2, no attack under way, not injured, and
  // CanBlockAgain earned in OpenStep.
  if (!InState(4, "NoBlock") || !InState(2, "New State") || OwnAttack() != 0 || !CanBlockAgain ||
      AI_Animator->GetBool("Injured"))
    return;
  if (GuardUp()) return;
  const int draw = eng::Random::Range(0, 100);
  // Blockchance works as a percentage against a draw of 0 to 99: at 30, draws 0 to 29 raise the
  // guard. The draw is made before the distance is tested.
  if (Blockchance > static_cast<float>(draw) && FacingDistance() < 2.65f) {
    AI_Animator->SetBool("BlockUp", true);
    AI_Animator->SetLayerWeight(4, 0.85f);
    if (AI_HealthScript) AI_HealthScript->BlockCounter2 = 0;
    BlockTimer = 0;
    FightLog::Line("Opponent raises its guard (chance %.0f%%, drew %d)", Blockchance, draw);
  }
}

// ---- clinch starts ----

void AICombat::ClinchFunction() { ClinchStart(false); }
void AICombat::Clinch_Knee_Kick() { ClinchStart(true); }

void AICombat::ClinchStart(bool knee) {
  const float facing = FacingDistance();
  // Both refusals come before the first change, so a clinch that can't start leaves the fighters
  // and controls as they were.
  if (!(facing > 0.35f && facing < 1.5f) || !MidPositionScript || MidPositionScript->PlayersInTheRing != 2) return;
  // Only the plain clinch is stopped by an event already running; the knee version may start
  // during one.
  if (!knee && NoEventBool) return;
  FightLog::Line(knee ? "Opponent starts a clinch knee" : "Opponent starts a clinch");

  GroundTimerF = -30;
  if (!knee && sounds_ && sounds_->comSource && !sounds_->comSource->isPlaying()) sounds_->ClinchComFunc();

  // Both fighters are marked as being in an event, then player controls, opponent movement and
  // attacks are switched off so nothing disturbs the pose. This function does not switch them back
  // on.
  if (playerInput_) playerInput_->NoEventBool = true;
  NoEventBool = true;
  if (touchscript) touchscript->SetEnabled(false);
  if (JoyStickGO) JoyStickGO->SetActive(false);
  if (TackleScript && TackleScript->AllButtonsGO) TackleScript->AllButtonsGO->SetActive(false);
  if (AIMovement) AIMovement->SetEnabled(false);
  NoAttacksAIBool2 = true;
  if (ControllerPlayer1) ControllerPlayer1->ColliderOff();

  eng::GameObject* self = gameObject();
  eng::GameObject* player = Player1Animator ? Player1Animator->gameObject() : nullptr;
  // Trigger colliders and kinematic bodies keep physics from pushing the two apart when they are
  // placed close together below.
  for (eng::GameObject* f : {self, player}) {
    if (!f) continue;
    if (auto* capsule = f->GetComponent<eng::CapsuleCollider>()) capsule->isTrigger = true;
    if (auto* body = f->GetComponent<eng::Rigidbody>()) body->isKinematic = true;
  }
  for (LookAtScript* look : {AI_LoockAtScript, playerLookAtScript}) {
    if (!look) continue;
    look->InstantRotation();
    look->FacingSmmoth = false;
    look->TimerFloat = 0;
  }
  // Both animators are rebound before the parameters below are written, so the clinch values are
  // set on the fresh state.
  if (AI_Animator) AI_Animator->Rebind();
  if (Player1Animator) Player1Animator->Rebind();

  if (AI_Animator) {
    // The numbers work as pairs: 200 here goes with 201 on the player, and 202 with 203 for the
    // knee. Change one side only together with the other.
    AI_Animator->SetInteger("SubmissionInt", knee ? 202 : 200);
    AI_Animator->SetBool("BlockUp", false);
  }
  if (Player1Animator) {
    Player1Animator->SetInteger("SubmissionInt", knee ? 203 : 201);
    Player1Animator->SetBool("BlockUp", false);
  }

  if (player) {
    const eng::Vec3 playerPos = player->transform().position();
    const eng::Vec3 dir = transform().position() - playerPos;
    for (LookAtScript* look : {AI_LoockAtScript, playerLookAtScript}) {
      if (look) look->InstantRotation();
    }
    const float length = dir.Length();
    // Fighters on the same spot give no direction; the zero vector avoids a division by almost
    // nothing and leaves both at the player's position.
    const eng::Vec3 unit = length < 0.00001f ? eng::Vec3{} : dir / length;
    const float gap = knee ? 0.95f : 0.8f;
    // Measured from the player, so only the opponent really moves. With the player at 0 and the
    // opponent at 1.2 on one axis, a plain clinch puts the opponent at 0.8 and the player back at
    // 0.
    const eng::Vec3 placed = playerPos + unit * gap;
    transform().SetPosition(placed);
    player->transform().SetPosition(placed - unit * gap);
  }

  if (CamScript) CamScript->MiddelPointsOnce = false;
  if (ClinchStayPos) transform().SetEulerAngles(ClinchStayPos->transform().eulerAngles());
  if (MiniGameBorderScript) MiniGameBorderScript->StartStay_Clinch_Attacker(false);
}

// ---- ground ----

void AICombat::GroundPauseTest() {
  // Ends a run of three or more specials from the top, but only while the player is in one of
  // these defender states. Otherwise the count stays and the test is repeated after the next top
  // action.
  if (Submission_ON_TopCounter >= 3 && AI_IsON_TOP_Ground_Bool &&
      (PlayerInState(2, "IdleDefender") || PlayerInState(2, "RightPunchDefender") ||
       PlayerInState(2, "LeftPunchDefender"))) {
    Submission_ON_TopCounter = 0;
    DeactivateGroundForNow = true;
    // OpenStep does not advance the ground timer while DeactivateGroundForNow is set, so this wait
    // starts only once that flag is cleared.
    AttackTimer = -3;
    if (RandomAttack == 2) SpecialAttackPunches = 0;
    FightLog::Line("Opponent pauses its ground attacks");
  }
}

void AICombat::ON_GroundAI() {
  if (!AI_Animator) return;
  AI_Animator->SetBool("BlockUp", false);
  BlockTimer = 0;
  // Strictly more than the needed number: with 5 needed, the special comes due at 6.
  const bool specialDue = SpecialAttackPunches > neededSpecialPunches;
  if (RandomAttack != 1 && RandomAttack != 2) {
    eng::Log::Info(kIncorrect);
    return;
  }
  if (AI_IsON_TOP_Ground_Bool) {
    // Once a special is due, the draw picks which one: 1 for the hammer fist, 2 for the elbow.
    // Until then both numbers mean regular attacks.
    if (specialDue && RandomAttack == 1) {
      FightLog::Line("Opponent slams a hammer fist from the top");
      if (TackleScript) TackleScript->HammerSlamGroundF();
      SpecialAttackPunches = 0;
      ++Submission_ON_TopCounter;
    } else if (specialDue) {
      ++Submission_ON_TopCounter;
      FightLog::Line("Opponent drops an elbow from the top");
      if (TackleScript) TackleScript->ElbowGround();
      SpecialAttackPunches = 0;
    } else if (TackleScript) {
      TackleScript->RegularAttacks();
    }
    // Runs after regular attacks too, so a pause that had to wait for the right player state can
    // still begin.
    GroundPauseTest();
    return;
  }
  // From underneath, 1 stays a regular attack even when a special is due; only 2 can lead to the
  // submission.
  if (RandomAttack == 1 || !specialDue) {
    if (TackleScript) TackleScript->RegularAttacks();
    return;
  }
  // The submission needs the player in one of these top-position states. In another state nothing
  // is thrown and the count is kept for a later try.
  if (PlayerInState(2, "IdleAttacker") || PlayerInState(2, "Ground_RightJab") || PlayerInState(2, "GroundLeftJab")) {
    if (!TutorialBool && TackleScript) {
      FightLog::Line("Opponent ties up the top fighter from underneath");
      TackleScript->Submission2(0);
    }
    // Spent even in the tutorial, where no submission is started, so the count has to build up
    // again.
    SpecialAttackPunches = 0;
  }
}

}  // namespace mma
