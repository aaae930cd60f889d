// StartScript: the end of a round, the corner break and the quit that counts as a loss.
#include "match/StartScript.h"

#include <algorithm>
#include <cstdio>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterRecord.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "match/WinBoard.h"
#include "online/GameServer.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "shell/AI_Options.h"
#include "shell/HintsScript.h"
#include "shell/JoyStickShow.h"

namespace mma {

// ----------------------------------------------------------------------------------------------
// The round side: the end of a round, the corner break and the quit that counts as a loss.

namespace {

// The corner scene begins half a second later than this value, 3.0 s after the bell: StopFight
// waits 1.0 s and then this value less 0.5 s.
constexpr float kStopFightSeconds = 2.5f;
// This delay and the next both run from the start of the corner break, while the third starts with
// the red-corner view, so the views change after about 6, 8 and 8 + 3 = 11 seconds. The outside
// view must stay the earlier of the first two, because RedConerView hides the blue-corner camera
// that OutsideViewNextRound shows.
constexpr float kOutsideViewAfter = 6.0f;
constexpr float kRedCornerViewAfter = 8.0f;
constexpr float kBackToRingAfter = 3.0f;
// A lower limit for StartEnergy, not for the current stamina; the current stamina is raised
// through GetEnergy with the constant below.
constexpr float kCornerStaminaFloor = 75.0f;
constexpr float kCornerStamina = 250.0f;
// The corner gives back four fifths of the life its formula names: with all of it, a fighter sat
// down at full life after every round and the life bar decided nothing.
constexpr float kCornerLifeShare = 0.8f;

// Stored fight counters start at 1 and otherwise grow by 1.
void CountUp(const std::string& path) {
  eng::SaveFiles::Save(path, eng::SaveFiles::Exists(path) ? eng::SaveFiles::LoadInt(path) + 1 : 1);
}

eng::CapsuleCollider* BodyCapsule(eng::GameObject* fighter) {
  return fighter ? fighter->GetComponent<eng::CapsuleCollider>() : nullptr;
}

// Undoes the kinematic, fully frozen state of the corner break. Rotation stays frozen so that a
// standing body can move and fall under gravity without tipping over.
void StandingPhysics(eng::Rigidbody* body) {
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  body->constraints = eng::RigidbodyConstraints::None;
  body->constraints = eng::RigidbodyConstraints::FreezeRotation;
}

}  // namespace

CornerRegen CornerRegeneration(float life, float startLife, float startEnergy, float maxEnergyPool) {
  CornerRegen r;
  r.amount = kCornerLifeShare * (0.25f * life / 1.5f + 0.25f * startLife / 3.0f);
  // The floor is applied after the cap and wins over it: a doubled energy of 40 is raised to 75,
  // even where the pool itself is smaller than 75.
  r.startEnergy = std::max(std::min(2.0f * startEnergy, maxEnergyPool), kCornerStaminaFloor);
  r.lifeFloat2 = r.amount * r.startEnergy / maxEnergyPool;
  return r;
}

// The time in the line is relative to roundEndedAt_, so it means something only after NextRound
// has run. Text beyond the buffer is cut off, not overrun.
void StartScript::LogCorner(const char* text) const {
  char line[160];
  std::snprintf(line, sizeof line, "%s (%.2f s after the round-end bell)", text, eng::Time::time() - roundEndedAt_);
  eng::Log::Info(line);
}

void StartScript::SetBothInt(const char* name, int value) const {
  if (Player1_Animator) Player1_Animator->SetInteger(name, value);
  if (Player2_Animator) Player2_Animator->SetInteger(name, value);
}

// Runs at the bell and again when the corner scene opens, so a block or dodge cooldown still
// filling at the bell is neither shown in the corner nor carried into the next round.
void StartScript::ResetGuardAndDodge() const {
  if (!Controller_Script) return;
  Controller_Script->ResetBlock();
  Controller_Script->ResetDodge();
  Controller_Script->YouCanBlockAgain = true;
  Controller_Script->YouCanDodgeAgain = true;
  if (Controller_Script->Filling_CD_Dodge) Show(Controller_Script->Filling_CD_Dodge->gameObject(), false);
  if (Controller_Script->Filling_CD_Block) Show(Controller_Script->Filling_CD_Block->gameObject(), false);
}

void StartScript::NextRound() {
  // Taken before anything else, since every LogCorner line of this break measures from it.
  roundEndedAt_ = eng::Time::time();
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->CriticalDamageBool2 = false;
  }
  if (auto* hints = GetComponent<::HintsScript>()) hints->ShowNewHints();
  ResetGuardAndDodge();
  // A clinch does not go on into the corner break.
  if (Controller_Script && Controller_Script->MiniGameBorderScript) {
    Controller_Script->MiniGameBorderScript->EndClinchAtTheBell();
  }
  BetweenTheRoundBool = true;
  ResetBetweenRound();
  AICombat* ai = On<AICombat>(Player2);
  // The bell can ring during ground fighting. The ground state is ended first, then both bodies
  // turn kinematic so that gravity and contacts do not push them; BackToOldCam makes them dynamic
  // again.
  if (ai && ai->GroundBool2) {
    if (auto* tackle = On<Tackle>(Player1)) tackle->DeactivateGround();
    for (eng::Rigidbody* body : {Player1_rigidbody, Player2_rigidbody}) {
      if (body) body->isKinematic = true;
    }
  }
  for (InputScript* in : {player1Inputscript, player2Inputscript}) {
    if (in) in->NotBetweenTheRounds = true;
  }
  if (Controller_Script) Controller_Script->ColliderOff();
  // Zeroed at each bell, so that what was counted in one round does not use up the next round's
  // allowance.
  if (ai) {
    ai->NoTMoreThenOneClinchEvent2 = 0;
    ai->NO_Clinch_Counter2 = 0;
    ai->NotMoreThenTwoGround = 0;
    ai->notmorenow = 0;
  }
  Enable(GetComponent<TouchScript>(), false);
  Show(JoyStickGO, false);
  if (OptionsS) OptionsS->Playing_Bool = false;
  if (JoystickShowS) JoystickShowS->Playing_Bool = false;
  Show(AttackBtnsGO, false);
  if (Sounds* s = RingSounds()) s->BoxingBell2();
  Enable(Controller_Script, false);
  Enable(ai, false);
  Enable(On<AIMovement>(Player2), false);
  Enable(player1Inputscript, false);
  Enable(player2Inputscript, false);
  // Holds the stopped pose while StopFight waits; NextRound1 clears it just before the sitting
  // animation is played.
  SetBothBool("StopFightBool", true);
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->InCriticalCounter = 0;
  }

  // A round in which both landed as many strikes goes to player 1.
  const int hits1 = player1Inputscript ? player1Inputscript->RoundHits : 0;
  const int hits2 = player2Inputscript ? player2Inputscript->RoundHits : 0;
  char line[128];
  std::snprintf(line, sizeof line, "Round end: bell, strikes landed %d-%d", hits1, hits2);
  LogCorner(line);
  if (auto* points = GetComponent<RoundPoints>()) points->CalcRoundText3(hits1 >= hits2);
  // Cleared only after the score above has been read, so the next round counts its strikes from
  // zero.
  if (player1Inputscript) player1Inputscript->RoundHits = 0;
  if (player2Inputscript) player2Inputscript->RoundHits = 0;

  DisableInputScript();
  SetBothInt("Attack", 0);
  StartRoutine("StopFight", StopFight(kStopFightSeconds));
  // Stays set through the whole corner break; CoachBetweenRoundReset clears it on the way back to
  // the ring.
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->BetweenTheRoundsRegen = true;
  }
  Show(AttackBtnsGO, false);
}

void StartScript::ResetBetweenRound() {
  if (Controller_Script) Controller_Script->ColliderOff();
  SetBothInt("Attack", 0);
  SetBothBool("BlockUp", false);
  SetBothBool("Injured", false);
}

// Bridges the bell and the corner scene without blocking the game: the break music starts after
// one second and NextRound1 follows. An argument below 0.5 would make the second wait negative.
eng::Routine StartScript::StopFight(float seconds) {
  co_await eng::Wait::Seconds(1.0f);
  if (Sounds* s = RingSounds()) s->MusicBetweenRounds2();
  co_await eng::Wait::Seconds(seconds - 0.5f);
  NextRound1();
}

// Turns the stopped fight into the corner scene. Order matters: the fight animations and flags are
// cleared and the start marks applied before CoachBetweenRound plays the sitting pose and moves
// both fighters to their sitting positions; done the other way round, the resets would disturb the
// seated fighters.
void StartScript::NextRound1() {
  CameraScript* cam = On<CameraScript>(MainCamera);
  if (cam) cam->GroundBool = false;
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->CriticalDamageBool2 = false;
  }
  // The shake animator may sit on the camera object itself or be wired in CameraScript; the first
  // one found is used. Its loop is stopped so that a shake begun at the bell does not go on when
  // the camera returns.
  eng::Animator* shake = On<eng::Animator>(MainCamera);
  if (!shake && cam) shake = cam->CamShakeAnimator;
  if (shake) shake->SetBool("CamShakeLoop", false);

  AICombat* ai = On<AICombat>(Player2);
  if (ai) ai->NoEventBool = false;
  if (player1Inputscript) player1Inputscript->NoEventBool = false;
  Enable(On<AIMovement>(Player2), false);
  Enable(ai, false);

  // The next bell is armed; its timer runs once the fighters are back in the ring.
  StartDelaybool = true;
  StartGameBool = false;
  ShowNextRoundQuipment();
  DisableAnimations();
  SetBothBool("BlockUp", false);
  SetBothBool("StopFightBool", false);
  SetBothBool("PlayerAhead", false);
  PutOnStartMarks();
  // The new camera is switched on before the old one goes off, so there is no step without an
  // active view. The later view changes keep the same order.
  Show(NextRoundCamGO, true);
  Show(MainCamera, false);
  CoachBetweenRound();
  ResetGuardAndDodge();
  // A slow motion whose blow was cut at the bell must not run into the next round.
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->SpeedReducedMultiplierF = 1;
  }
  RegenerateInCorner();
  if (auto* clock = GetComponent<RoundTimer>()) clock->ResetTimer();
  StopBool = false;
  LogCorner("Corner break: fighters on their stools, regeneration, clock reset");
}

// Arms the two timers that CornerBreakViews counts. With SkipCornerBool set neither starts, and so
// the red-corner view, which arms the third timer, is not reached from here either.
void StartScript::ShowNextRoundQuipment() {
  if (SkipCornerBool) return;
  StartOutViewTimerBool = true;
  RedViewTimerBool = true;
}

// Builds the corner scene: the posed referee replaces the moving one, and the fighters are seated.
// CoachBetweenRoundReset takes back only the scenery, the glass and the regeneration flag; the
// bodies, the cameras and the referee are restored by BackToOldCam, so a change here usually needs
// its counterpart there.
void StartScript::CoachBetweenRound() {
  blockRef = true;
  Show(Ref_AI, false);
  if (Ref) {
    Ref->SetActive(true);
    auto* animator = Ref->GetComponentInChildren<eng::Animator>(true);
    if (animator && !refDefaultAnimator.empty()) animator->SetController(refDefaultAnimator);
    PlaceAt(Ref, betweenTheRoundsRefPos);
  }
  Show(AttackBtns, false);
  Show(BetweenRoundAllGO, true);
  if (Sounds* s = RingSounds()) s->BetweenTheRoundsComFunc();
  PlayLogoTransition();
  if (Player1_Animator) Player1_Animator->Play("PlayerSitting");
  if (Player2_Animator) Player2_Animator->Play("PlayerSitting");
  for (eng::Rigidbody* body : {Player1_rigidbody, Player2_rigidbody}) {
    if (!body) continue;
    // A seated fighter must not slide or drop off the stool, so physics is shut out twice, as a
    // kinematic body and with every axis frozen. StandingPhysics releases both.
    body->isKinematic = true;
    body->constraints = eng::RigidbodyConstraints::FreezeAll;
  }
  PlaceAt(Player1, Player1SittingPos);
  PlaceAt(Player2, Player2SittingPos);
  for (eng::GameObject* cornerCam : {BlueCornerCam, RedCornerCam}) {
    // This enables the camera and animator components of both corners. Which corner is seen is
    // decided later by showing and hiding the objects.
    EnableCamera(cornerCam, true);
    Enable(On<eng::Animator>(cornerCam), true);
  }
  Show(GlasGO, true);
}

void StartScript::CoachBetweenRoundReset() {
  EnableLookAt(true);
  Show(BetweenRoundAllGO, false);
  Show(GlasGO, false);
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->BetweenTheRoundsRegen = false;
  }
}

// Works in two passes: the values of both fighters and addlife1 and addlife2 are in place before
// UpdateLife runs for either one.
void StartScript::RegenerateInCorner() {
  HealthScript* const fighters[] = {Player1_HealthScript, Player2_HealthScript};
  CornerRegen regen[2];
  for (int i = 0; i < 2; ++i) {
    HealthScript* h = fighters[i];
    if (!h) continue;
    regen[i] = CornerRegeneration(h->life, h->StartLife, h->StartEnergy, h->MaxEnergyPool);
    // The result is written back, so the doubling builds up from break to break: with a pool of
    // 150, a start energy of 50 becomes 100, then 150, and stays there unless other code changes
    // it.
    h->StartEnergy = regen[i].startEnergy;
    h->LifeFloat2 = regen[i].lifeFloat2;
  }
  addlife1 = regen[0].amount;
  addlife2 = regen[1].amount;
  for (HealthScript* h : fighters) {
    if (!h) continue;
    h->UpdateLife();
    h->GetEnergy(kCornerStamina);
  }
  char line[160];
  std::snprintf(line, sizeof line, "Corner break: life %.0f and %.0f, stamina %.0f and %.0f after regeneration",
                fighters[0] ? fighters[0]->life : 0.0f, fighters[1] ? fighters[1]->life : 0.0f,
                fighters[0] ? fighters[0]->energy : 0.0f, fighters[1] ? fighters[1]->energy : 0.0f);
  eng::Log::Info(line);
}

// Three one-shot timers advanced by dt. Each one zeroes and disarms itself before it calls its
// view, so the next break starts from zero. The red-corner view arms the third timer, whose block
// comes after it and therefore already counts the dt of the same call.
void StartScript::CornerBreakViews(float dt) {
  if (StartOutViewTimerBool) {
    OutViewTimer += dt;
    if (OutViewTimer > kOutsideViewAfter) {
      OutViewTimer = 0;
      StartOutViewTimerBool = false;
      OutsideViewNextRound();
    }
  }
  if (RedViewTimerBool) {
    RedViewTimer += dt;
    if (RedViewTimer > kRedCornerViewAfter) {
      RedViewTimer = 0;
      RedViewTimerBool = false;
      RedConerView();
    }
  }
  if (StartNewRoundTimerBool) {
    StartNewRoundTimer += dt;
    if (StartNewRoundTimer > kBackToRingAfter) {
      StartNewRoundTimer = 0;
      StartNewRoundTimerBool = false;
      BackToOldCam();
    }
  }
}

void StartScript::OutsideViewNextRound() {
  Show(BlueCornerCam, true);
  if (Player1_Animator) Player1_Animator->Play("Drinking");
  Show(NextRoundCamGO, false);
  LogCorner("Corner break: blue-corner view, player 1 drinks");
}

void StartScript::RedConerView() {
  Show(RedCornerCam, true);
  Show(BlueCornerCam, false);
  if (Player2_Animator) Player2_Animator->Play("Sitting2");
  StartNewRoundTimerBool = true;
  LogCorner("Corner break: red-corner view, player 2 sits");
}

// Ends the break by undoing NextRound1 and CoachBetweenRound: solid capsules, moving bodies, main
// camera, start positions and cleared animator values. StartFight is set after the animator values
// are cleared, so that the clearing cannot wipe it.
void StartScript::BackToOldCam() {
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (auto* capsule = BodyCapsule(fighter)) capsule->isTrigger = false;
  }
  StandingPhysics(Player1_rigidbody);
  StandingPhysics(Player2_rigidbody);
  CoachBetweenRoundReset();
  Show(MainCamera, true);
  Show(RedCornerCam, false);
  if (Player1) Player1->transform().SetPosition(StartPosPlayer1);
  if (Player2) Player2->transform().SetPosition(StartPosPlayer2);
  DisableAnimatorValues(Player1);
  DisableAnimatorValues(Player2);
  if (Player1_rigidbody) Player1_rigidbody->isKinematic = false;
  if (Player2_rigidbody) Player2_rigidbody->isKinematic = false;
  SetBothBool("StartFight", true);
  SetBothLayerWeight(5, 0);
  // NextRound1 cleared this flag while it armed the next bell; setting it now lets the start
  // sequence run with the fighters standing in the ring.
  StartGameBool = true;
  Show(SkipBtn, false);
  blockRef = false;
  Show(Ref, false);
  if (!RefereeOff()) Show(Ref_AI, true);
  const auto* clock = GetComponent<RoundTimer>();
  if (Sounds* s = RingSounds(); s && clock) {
    // A round counter of 1 brings the intro commentary and 2 or more the next-round one; with 0,
    // or without a clock, nothing is said.
    if (clock->RoundsInt1 == 1) {
      s->IntroComFunc();
    } else if (clock->RoundsInt1 > 1) {
      s->NextRoundComFunc();
    }
  }
  LogCorner("Corner break: back to the ring, release walk");
}

// A missing ending, board object or board component counts as not booked, so the quit then goes
// down as a loss.
bool StartScript::ResultBooked() const {
  const Ending* ending = GetComponent<Ending>();
  const WinBoard* board = ending && ending->WinboardGO ? ending->WinboardGO->GetComponent<WinBoard>() : nullptr;
  return board && board->resultBooked();
}

// Makes the same changes to the stored streak, loss and stage counters as
// WinBoard::LooseMultiplayer, so the two have to be kept in step. The wins entry is created at 0
// so that the record holds all three counts.
void StartScript::BookOnlineLoss() {
  // Online losses belong to the online fighter, whoever the career fighter is.
  const std::string online = fighter_record::kMyMultiplayer;
  eng::Prefs::SetInt("MultiplayerLooses", eng::Prefs::GetInt("MultiplayerLooses") + 1);
  eng::Prefs::SetInt("MultiplayerWinStreak", 0);
  eng::Prefs::SetInt("StageCounterMultiplayer", eng::Prefs::GetInt("StageCounterMultiplayer") - 1);
  CountUp(online + ".txt?tag=Multiplayer_Loses");
  CountUp(online + ".txt?tag=Multiplayer_TotalFights");
  const std::string wins = online + ".txt?tag=Multiplayer_Wins";
  if (!eng::SaveFiles::Exists(wins)) eng::SaveFiles::Save(wins, 0);
  eng::Log::Info("Quit: an online loss for " + online);
}

// Career and online fights are booked as lost on a quit; in other modes nothing is written.
void StartScript::OnApplicationQuit() {
  // Leaving during the ending is a quit unless player 1 won or the board has booked the result.
  if (const Ending* ending = GetComponent<Ending>(); ending && ending->endStarted()) {
    if (ending->Player1WinsBool) return;
    if (ResultBooked()) return;
  }
  const std::string fighter = eng::Prefs::GetString("Current_Career_Fighter");
  const std::string mode = GameMode();
  if (mode == "Career") {
    // Only a career fight needs the stage: it is written back unchanged.
    const std::string stageKey = fighter + "Career.txt?tag=CareerStage";
    // WinBoard::CheckCareer creates this entry with the first career win and also counts no result
    // while it is absent, so a quit before that win costs nothing.
    if (!eng::SaveFiles::Exists(stageKey)) return;
    const int stage = eng::SaveFiles::LoadInt(stageKey);
    CountUp(fighter + ".txt?tag=Career_Loses");
    CountUp(fighter + ".txt?tag=Career_TotalFights");
    eng::SaveFiles::Save(stageKey, stage);
    eng::Log::Info("Quit: a career loss for " + fighter);
  } else if (mode == "Multiplayer") {
    StartRoutine("MultiplayerServer_Lose", MultiplayerServer_Lose(0, 0));
    BookOnlineLoss();
  }
}

eng::Routine StartScript::MultiplayerServer_Lose(float seconds, int experience) {
  // A quit has no later frame: without a wait the post goes out at once.
  if (seconds > 0) co_await eng::Wait::Seconds(seconds);
  // Checked after the wait, so that of two routines waiting at once the first posts the loss and
  // the second leaves.
  if (alreadyLost) co_return;
  alreadyLost = true;
  online::PostFight(0, experience);
  co_await eng::Wait::Seconds(1.5f);
}

}  // namespace mma
