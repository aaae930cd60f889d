/*
 * Turns the player's button presses into animator parameters and runs the timers behind them.
 * Strikes cancel guard and dodge first; guard and dodge are started by a press and then counted
 * down from Update, which also slides the player into a clinch and greys out the ground buttons.
 * Takedowns and clinches share one sequence: set flags, freeze controls and physics, face the
 * fighters, rebind the animators, then start the paired clips and place the bodies. The fighters'
 * components are found through PlayerAnimator and OtherPlayerAnimC, so those two references come
 * first.
 */
#include "fighters/Controller.h"

#include <cstdio>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FightLog.h"
#include "fighters/GameKeys.h"
#include "fighters/HealthScript.h"
#include "fighters/HitScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/MidPosition.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "shell/AI_Options.h"
#include "shell/TutorialScript.h"

namespace pref = mma::keys::pref;

namespace mma {

// The development knockout is registered under the same switch that gives it a body, so other
// builds do not offer it by name.
MMA_REGISTER_COMPONENT(Controller) {
  b.Field("optionsS", &Controller::optionsS)
      .Field("PlayerAnimator", &Controller::PlayerAnimator)
      .Field("touchscript", &Controller::touchscript)
      .Field("JoyStickGO", &Controller::JoyStickGO)
      .Field("allCamsGO", &Controller::allCamsGO)
      .Field("allCams", &Controller::allCams)
      .Field("NoPunchesKnockedOn", &Controller::NoPunchesKnockedOn)
      .Field("OtherPlayerInputScript", &Controller::OtherPlayerInputScript)
      .Field("OtherPlayerAnimC", &Controller::OtherPlayerAnimC)
      .Field("MiniGameBorderScript", &Controller::MiniGameBorderScript)
      .Field("MidPositionScript", &Controller::MidPositionScript)
      .Field("CamScript", &Controller::CamScript)
      .Field("camScript", &Controller::camScript)
      .Field("Player1Collider", &Controller::Player1Collider)
      .Field("Player2Collider", &Controller::Player2Collider)
      .Field("GroundTakeDown_Counter", &Controller::GroundTakeDown_Counter)
      .Field("TakeDownList", &Controller::TakeDownList)
      .Field("ClinchPosFixBool", &Controller::ClinchPosFixBool)
      .Field("ClinchStayPos", &Controller::ClinchStayPos)
      .Field("roundTimerScript", &Controller::roundTimerScript)
      .Field("BlockingUp", &Controller::BlockingUp)
      .Field("DodgeBool", &Controller::DodgeBool)
      .Field("DodgeBar", &Controller::DodgeBar)
      .Field("BlockBar", &Controller::BlockBar)
      .Field("DodgeBarBorderGO", &Controller::DodgeBarBorderGO)
      .Field("BlockBarBorderGO", &Controller::BlockBarBorderGO)
      .Field("DodgeTimer", &Controller::DodgeTimer)
      .Field("BlockTimer", &Controller::BlockTimer)
      .Field("CD_Timer_Dodge", &Controller::CD_Timer_Dodge)
      .Field("Filling_CD_Block", &Controller::Filling_CD_Block)
      .Field("Filling_CD_Dodge", &Controller::Filling_CD_Dodge)
      .Field("YouCanBlockAgain", &Controller::YouCanBlockAgain)
      .Field("YouCanDodgeAgain", &Controller::YouCanDodgeAgain)
      .Field("DodgeCD_Text", &Controller::DodgeCD_Text)
      .Field("TutorialBool", &Controller::TutorialBool)
      .Field("ExtraBlockTime", &Controller::ExtraBlockTime)
      .Field("ExtraTimeDodgeF", &Controller::ExtraTimeDodgeF)
      .Field("totorialS", &Controller::totorialS)
      .Field("GroundBtnGO1", &Controller::GroundBtnGO1)
      .Field("GroundBtnGO2", &Controller::GroundBtnGO2)
      .Field("GroundBtnGO3", &Controller::GroundBtnGO3)
      .Field("SmoothV", &Controller::SmoothV)
      .Field("SmoothF", &Controller::SmoothF)
      .Field("ExtraBlockCounter", &Controller::ExtraBlockCounter)
      .Field("waitABitDodgeF", &Controller::waitABitDodgeF);
  b.Method("TapJabHead", &Controller::TapJabHead)
      .Method("SwipeR", &Controller::SwipeR)
      .Method("SwipeUP", &Controller::SwipeUP)
      .Method("TapJabBody", &Controller::TapJabBody)
      .Method("SwipeRLow", &Controller::SwipeRLow)
      .Method("SwipeDown", &Controller::SwipeDown)
      .Method("BlockUP", &Controller::BlockUP)
      .Method("StartBlockUP", &Controller::StartBlockUP)
      .Method("ResetBlock", &Controller::ResetBlock)
      .Method("DodgeUP", &Controller::DodgeUP)
      .Method("ResetDodge", &Controller::ResetDodge)
      .Method("DodgeActiv", &Controller::DodgeActiv)
      .Method("ColliderOff", &Controller::ColliderOff)
      .Method("ColliderON", &Controller::ColliderON)
      .Method("GetAllCams", &Controller::GetAllCams)
      .Method("ContinueTime", &Controller::ContinueTime)
      .Method("SendInput", &Controller::SendInput)
      .Method("SendInput2", &Controller::SendInput2)
      .Method("Forward", &Controller::Forward)
      .Method("Backward", &Controller::Backward)
      .Method("Up", &Controller::Up)
      .Method("Down", &Controller::Down)
      .Method("ForwardEnd", &Controller::ForwardEnd)
      .Method("BackwardEnd", &Controller::BackwardEnd)
      .Method("UpEnd", &Controller::UpEnd)
      .Method("DownEnd", &Controller::DownEnd)
      .Method("GroundTakeDowns", &Controller::GroundTakeDowns)
      .Method("GroundFunction", &Controller::GroundFunction)
      .Method("GroundFunction_ThrowDown", &Controller::GroundFunction_ThrowDown)
      .Method("GroundFunction_TripTakedown", &Controller::GroundFunction_TripTakedown)
      .Method("ClinchFunction", &Controller::ClinchFunction)
      .Method("Clinch_Knee_Kick", &Controller::Clinch_Knee_Kick);
#ifdef MMA_DEV_CONTROLS
  b.Method("InstantKO", &Controller::InstantKO);
#endif
}

namespace {
void Fill(eng::Image* img, float amount) {
  if (img) img->SetFillAmount(amount);
}
}  // namespace

// The animators may sit on child objects, so the search goes up through their parents. A missing
// animator leaves its group of pointers as it was, which is why users of them test for null.
void Controller::CacheLookups() {
  if (PlayerAnimator) {
    eng::GameObject* p = PlayerAnimator->gameObject();
    playerHealth_ = p->GetComponentInParent<HealthScript>();
    playerInput_ = p->GetComponentInParent<InputScript>();
    playerLook_ = p->GetComponentInParent<LookAtScript>();
  }
  if (OtherPlayerAnimC) {
    eng::GameObject* o = OtherPlayerAnimC->gameObject();
    otherHealth_ = o->GetComponentInParent<HealthScript>();
    otherCombat_ = o->GetComponentInParent<AICombat>();
    otherMovement_ = o->GetComponentInParent<AIMovement>();
    otherLook_ = o->GetComponentInParent<LookAtScript>();
  }
}

// As the fighters' executors: the scene's references are there at Awake, code-built ones by Start.
void Controller::Awake() { CacheLookups(); }
void Controller::Start() { CacheLookups(); }

// ------------------------------------------------------------------------------ punch pairs

void Controller::PunchPair(const char* leftState, int leftValue, int rightValue, bool clearGuardFirst) {
  if (clearGuardFirst && PlayerAnimator) PlayerAnimator->SetBool("BlockUp", false);
  ResetBlock();
  ResetDodge();
  if (playerHealth_) playerHealth_->BlockCounter2 = 0;
  if (NoPunchesKnockedOn || !PlayerAnimator) return;
  const bool leftRunning =
      PlayerAnimator->GetCurrentStateInfo(0).IsName(leftState) || PlayerAnimator->GetInteger("Attack") == leftValue;
  PlayerAnimator->SetInteger("Attack", leftRunning ? rightValue : leftValue);
}

// In each pair the right-hand value is the left-hand value plus 3.
void Controller::TapJabHead() { PunchPair("LeftJab", 1, 4, true); }
void Controller::SwipeR() { PunchPair("LeftHook", 2, 5, false); }
void Controller::SwipeUP() { PunchPair("LeftUppercut", 3, 6, false); }
void Controller::TapJabBody() { PunchPair("LeftJabBody", 7, 10, false); }
void Controller::SwipeRLow() { PunchPair("LeftHookBody", 8, 11, false); }
void Controller::SwipeDown() { PunchPair("LeftHookBody", 9, 12, false); }

// ----------------------------------------------------------------------------------- guard

void Controller::BlockUP() {
  if (!YouCanBlockAgain) return;
  if (PlayerAnimator) {
    PlayerAnimator->SetBool("BlockUp", true);
    PlayerAnimator->SetLayerWeight(4, 1);
  }
  if (playerHealth_) playerHealth_->BlockCounter2 = 0;
  if (!BlockingUp) FightLog::Line("Player1 guard up");
  BlockingUp = true;
  DodgeBool = false;
  StartBlockUP();
}

void Controller::StartBlockUP() {
  // GuardWork drains this at half speed, so 1.0 holds the guard for 2 s and the tutorial's 2.0 for
  // 4 s. Each unit of ExtraBlockTime adds 2 s.
  BlockTimer = TutorialBool ? 2.0f : 1.0f + ExtraBlockTime;
  Show(BlockBarBorderGO, true);
  Fill(BlockBar, 0);
}

// Also runs when no guard is up, as at each punch, so it has to stay harmless when repeated.
void Controller::ResetBlock() {
  if (playerHealth_) playerHealth_->BlockCounter2 = 0;
  if (PlayerAnimator) PlayerAnimator->SetBool("BlockUp", false);
  BlockTimer = 0;
  Show(BlockBarBorderGO, false);
  Fill(BlockBar, 0);
  BlockingUp = false;
  if (PlayerAnimator) PlayerAnimator->SetLayerWeight(4, 1);
}

void Controller::GuardWork(float dt) {
  // With ExtraBlockCounter at 0 the guard falls when the count reaches 2. This test comes before
  // the BlockingUp one, so it also drops a guard that was raised directly on the animator.
  if (playerHealth_ && playerHealth_->BlockCounter2 >= ExtraBlockCounter + 2) ResetBlock();
  if (!BlockingUp) return;
  // A guard the fighter no longer holds (broken by a blow, dropped for a special or a clinch) is
  // down: the damage reads the animator, so the bar and the log must not say it is still up.
  if (PlayerAnimator && !PlayerAnimator->GetBool("BlockUp")) {
    FightLog::Line("Player1 guard down");
    ResetBlock();
    return;
  }
  BlockTimer -= dt / 2;
  Fill(BlockBar, BlockTimer);
  if (BlockTimer <= 0) ResetBlock();
}

// ----------------------------------------------------------------------------------- dodge

void Controller::DodgeUP() {
  if (!YouCanDodgeAgain) return;
  ResetBlock();
  DodgeBool = true;
  if (TutorialBool && totorialS) totorialS->SendEndOfDodingEvent();
  if (PlayerAnimator) {
    PlayerAnimator->SetBool("BlockUp", false);
    PlayerAnimator->SetLayerWeight(1, 1);
    PlayerAnimator->SetTrigger("DodgeStart");
  }
  waitABitDodgeF = 0;
  DodgeTimer = 1 + ExtraTimeDodgeF;
  Show(DodgeBarBorderGO, true);
  Fill(DodgeBar, 0);
  CD_Timer_Dodge = 4.5f;
  Fill(Filling_CD_Dodge, 1);
  if (DodgeCD_Text) DodgeCD_Text->text = "3";
  if (Filling_CD_Dodge) Filling_CD_Dodge->gameObject()->SetActive(true);
  YouCanDodgeAgain = false;
  FightLog::Line("Player1 dodge");
}

// Leaves the cooldown alone: a dodge cut short by a punch is still spent until DodgeCooldown has
// run out.
void Controller::ResetDodge() {
  DodgeTimer = 1 + ExtraTimeDodgeF;
  Show(DodgeBarBorderGO, false);
  Fill(DodgeBar, 0);
  DodgeBool = false;
  if (PlayerAnimator) PlayerAnimator->SetTrigger("BreakDodge");
}

void Controller::DodgeCooldown(float dt) {
  if (YouCanDodgeAgain) return;
  CD_Timer_Dodge -= dt;
  if (DodgeCD_Text) {
    std::snprintf(cdText_, sizeof cdText_, "%.2f", static_cast<double>(CD_Timer_Dodge));
    DodgeCD_Text->text = cdText_;
  }
  // The countdown starts at 4.5, so the ratio stays at 1 or above for the first second and then
  // falls to 0 over the remaining 3.5 s.
  Fill(Filling_CD_Dodge, CD_Timer_Dodge / 3.5f);
  if (CD_Timer_Dodge <= 0) {
    if (Filling_CD_Dodge) Filling_CD_Dodge->gameObject()->SetActive(false);
    YouCanDodgeAgain = true;
  }
}

void Controller::DodgeWork(float dt) {
  if (DodgeBool) {
    // If layer 2 is in its New State while the dodge still runs, the time spent there adds up, and
    // past 0.35 s the dodge is triggered again. The delay keeps the trigger from firing on each
    // frame of a transition.
    if (PlayerAnimator && PlayerAnimator->GetCurrentStateInfo(2).IsName("New State")) {
      waitABitDodgeF += dt;
      if (waitABitDodgeF > 0.35f) {
        PlayerAnimator->SetTrigger("DodgeStart");
        waitABitDodgeF = 0;
      }
    }
    DodgeTimer -= dt / 2;
    Fill(DodgeBar, DodgeTimer);
    if (DodgeTimer <= 0) ResetDodge();
  }
  // Written on each frame, dodge or not, so the opponent's side sees the end of a dodge without a
  // separate call.
  if (OtherPlayerInputScript) OtherPlayerInputScript->DummyDodgeActive = DodgeBool;
}

// Raises DodgeChance to 100 for 0.6 s, after which TickTimers puts it back to 0 rather than to an
// earlier value. Another call during the window starts the 0.6 s again.
void Controller::DodgeActiv() {
  if (playerInput_) playerInput_->DodgeChance = 100;
  ActiveDodge();
}

void Controller::ActiveDodge() {
  if (playerInput_ && playerInput_->DodgeChance == 100) activeDodgeLeft_ = 0.6f;
}

void Controller::TickTimers(float dt) {
  // A negative value means no window is open. Setting it to -1 on expiry keeps the chance from
  // being zeroed again on later frames.
  if (activeDodgeLeft_ >= 0 && (activeDodgeLeft_ -= dt) <= 0) {
    activeDodgeLeft_ = -1;
    if (playerInput_) playerInput_->DodgeChance = 0;
  }
}

// --------------------------------------------------------------------------- frame work

void Controller::ClinchSlide(float dt) {
  if (!ClinchPosFixBool) return;
  if (ClinchStayPos && playerHealth_) {
    eng::Transform& t = playerHealth_->transform();
    t.SetPosition(eng::SmoothDamp(t.position(), ClinchStayPos->transform().position(), SmoothV, 1.5f, dt));
  }
  SmoothF += dt;
  if (SmoothF > 1.5f) {
    ClinchPosFixBool = false;
    SmoothF = 0;
  }
}

// Usable while the opponent's layer 2 is in New State and the distance lies between 0.35 and 1.5.
// Without a facing component the distance is 0, which disables the button.
void Controller::GroundButton(eng::GameObject* button) {
  if (!button) return;
  const float distance = playerLook_ ? playerLook_->Distance : 0.0f;
  bool available = OtherPlayerAnimC && OtherPlayerAnimC->GetCurrentStateInfo(2).IsName("New State") &&
                   distance > 0.35f && distance < 1.5f;
  auto* img = button->GetComponent<eng::Image>();
  if (available) {
    const bool grapple = img && playerHealth_ && img->sprite &&
                         (img->sprite == playerHealth_->ClinchImage || img->sprite == playerHealth_->Clinch_Knee_Image);
    // The two clinch pictures are exempt from the ring test; other buttons also need
    // PlayersInTheRing to be 2. The button's kind is read from its sprite, so a new clinch picture
    // has to be added to this comparison.
    if (!grapple) available = MidPositionScript && MidPositionScript->PlayersInTheRing == 2;
  }
  if (auto* btn = button->GetComponent<eng::Button>()) btn->interactable = available;
  if (img) img->color = available ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 1};
}

void Controller::Update() {
  const float dt = eng::Time::deltaTime();
  TickTimers(dt);
  DodgeCooldown(dt);
  GuardWork(dt);
  DodgeWork(dt);
  DevKeysFirst();
  ClinchSlide(dt);
  DevKeysGround();
  GroundButton(GroundBtnGO1);
  GroundButton(GroundBtnGO2);
  GroundButton(GroundBtnGO3);
  DevKeysGrappling();
  // Stops the player from walking into the opponent. It follows DevKeysGrappling so that a forward
  // step begun by a key in this same frame is cleared too.
  if (playerLook_ && playerLook_->Distance < 0.75f && PlayerAnimator) PlayerAnimator->SetBool("StepForward", false);
  DevKeysLast();
}

// ------------------------------------------------------------------------- hit colliders

void Controller::ColliderOff() {
  for (const auto* list : {&Player1Collider, &Player2Collider}) {
    for (eng::GameObject* o : *list) {
      if (!o) continue;
      o->SetActive(false);
      if (auto* hit = o->GetComponent<HitScript>()) hit->HitCheckBool = false;
    }
  }
  if (PlayerAnimator) PlayerAnimator->SetInteger("Attack", 0);
  if (OtherPlayerAnimC) OtherPlayerAnimC->SetInteger("Attack", 0);
}

// Besides the colliders, this gives the opponent back its footwork and attacks, which
// FreezeForGrappling took away. The player's touch input, joystick and buttons are not touched
// here.
void Controller::ColliderON() {
  for (const auto* list : {&Player1Collider, &Player2Collider}) {
    for (eng::GameObject* o : *list) {
      if (o) o->SetActive(true);
    }
  }
  if (otherMovement_) otherMovement_->SetEnabled(true);
  if (otherCombat_) otherCombat_->NoAttacksAIBool2 = false;
}

// --------------------------------------------------------------------------------- cameras

void Controller::GetAllCams(float waitTime) { StartRoutine("GetAllCams", GetAllCamsRoutine(waitTime)); }

// Looks for a camera on each direct child and, failing that, on that child's first child; deeper
// cameras are not found. The tutorial skips the search but still gets its post-processing setting
// applied.
eng::Routine Controller::GetAllCamsRoutine(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  if (!TutorialBool && allCamsGO) {
    eng::Transform& parent = allCamsGO->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
      eng::Transform* child = parent.GetChild(i);
      if (child->gameObject()->GetComponent<eng::Camera>()) {
        allCams.push_back(child->gameObject());
      } else if (child->childCount() > 0 && child->GetChild(0)->gameObject()->GetComponent<eng::Camera>()) {
        allCams.push_back(child->GetChild(0)->gameObject());
      }
    }
  }
  const int setting = eng::Prefs::GetInt(pref::Options_PostFXSettings);
  if (optionsS) optionsS->CalcPostFX(setting);
}

void Controller::ContinueTime() { eng::Time::SetTimeScale(1); }

// Zeroes StartLife together with life before GetLife2 runs. Without the development switch the
// body is empty, so the declaration can stay the same in both builds.
void Controller::InstantKO() {
#ifdef MMA_DEV_CONTROLS
  if (!otherHealth_) return;
  otherHealth_->life = 0;
  otherHealth_->StartLife = 0;
  otherHealth_->GetLife2();
#endif
}

// ------------------------------------------------------------------------------ relays

void Controller::SendInput(int InputInt) {
  switch (InputInt) {
    case 0:
      ForwardEnd();
      break;
    case 1:
      BackwardEnd();
      break;
    case 2:
      UpEnd();
      break;
    case 3:
      DownEnd();
      break;
    default:
      break;
  }
}

void Controller::SendInput2(int InputInt) {
  switch (InputInt) {
    case 0:
      Forward();
      break;
    case 1:
      Backward();
      break;
    case 2:
      Up();
      break;
    case 3:
      Down();
      break;
    default:
      break;
  }
}

void Controller::Forward() {
  if (PlayerAnimator) PlayerAnimator->SetBool("ForwardBool", true);
}
void Controller::Backward() {
  if (PlayerAnimator) PlayerAnimator->SetBool("BackwardBool", true);
}
// Up and down on the control drive the left and right bools, so the two vertical directions move
// the fighter sideways.
void Controller::Up() {
  if (PlayerAnimator) PlayerAnimator->SetBool("LeftBool", true);
}
void Controller::Down() {
  if (PlayerAnimator) PlayerAnimator->SetBool("RightBool", true);
}
void Controller::ForwardEnd() {
  if (PlayerAnimator) PlayerAnimator->SetBool("ForwardBool", false);
}
void Controller::BackwardEnd() {
  if (PlayerAnimator) PlayerAnimator->SetBool("BackwardBool", false);
}
void Controller::UpEnd() {
  if (PlayerAnimator) PlayerAnimator->SetBool("LeftBool", false);
}
void Controller::DownEnd() {
  if (PlayerAnimator) PlayerAnimator->SetBool("RightBool", false);
}

// ------------------------------------------------------------------------ grappling starts

namespace {
// Puts `mover` on the line from `anchor` toward it, `gap` from the anchor; on the anchor's point
// when both stand on the same spot.
void PlaceFrom(eng::Transform& mover, const eng::Transform& anchor, float gap) {
  const eng::Vec3 from = anchor.position();
  const eng::Vec3 dir = mover.position() - from;
  const float length = dir.Length();
  // A length near 0 gives no direction to divide by. Otherwise, with the anchor at x = 0, the
  // mover at x = 3 and a gap of 1.35, the mover ends at x = 1.35.
  mover.SetPosition(length < 1e-5f ? from : from + dir / length * gap);
}
}  // namespace

void Controller::GroundTakeDowns() {
  // Without a takedown in the list there is nothing to start.
  if (TakeDownList.empty()) {
    FightLog::Line("Player1 has no takedown");
    return;
  }
  // Brings the index back into range before use, which covers both the wrap and a list that has
  // become shorter. With the list {1, 3} the calls give slam, trip, slam. An unknown entry starts
  // nothing but still moves the index on.
  if (GroundTakeDown_Counter < 0 || GroundTakeDown_Counter >= static_cast<int>(TakeDownList.size())) {
    GroundTakeDown_Counter = 0;
  }
  switch (TakeDownList[static_cast<size_t>(GroundTakeDown_Counter)]) {
    case 1:
      GroundFunction();
      break;
    case 2:
      GroundFunction_ThrowDown();
      break;
    case 3:
      GroundFunction_TripTakedown();
      break;
    default:
      break;
  }
  ++GroundTakeDown_Counter;
}

void Controller::GroundFunction() { TakedownStart("SlamAttacker", "SlamDefender"); }
void Controller::GroundFunction_ThrowDown() { TakedownStart("ThrowDownAttacker", "ThrowDownDefender"); }
void Controller::GroundFunction_TripTakedown() { TakedownStart("TripTakeDownAttacker", "TripTakeDownDefender"); }

// Clears an earlier rejection on both animators and raises NoEventBool on both sides before the
// grapple begins.
void Controller::GrapplingFlags() {
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->SetBool("RejectTacle", false);
  }
  if (playerInput_) playerInput_->NoEventBool = true;
  if (otherCombat_) otherCombat_->NoEventBool = true;
}

// The counterpart for the opponent is in ColliderON; AIMovement is disabled as a component, while
// AICombat stays enabled and is held by a flag.
void Controller::FreezeForGrappling() {
  if (touchscript) touchscript->SetEnabled(false);
  Show(JoyStickGO, false);
  if (playerHealth_) {
    if (auto* tackle = playerHealth_->GetComponent<Tackle>()) Show(tackle->AllButtonsGO, false);
  }
  if (otherMovement_) otherMovement_->SetEnabled(false);
  if (otherCombat_) otherCombat_->NoAttacksAIBool2 = true;
}

// Trigger capsules and kinematic bodies let the fighters be placed closer than their colliders
// would allow, without physics pushing them apart or gravity moving them during the clips.
void Controller::GrapplingPhysics() {
  ColliderOff();
  for (HealthScript* h : {playerHealth_, otherHealth_}) {
    if (!h) continue;
    if (auto* capsule = h->GetComponent<eng::CapsuleCollider>()) capsule->isTrigger = true;
    if (auto* body = h->GetComponent<eng::Rigidbody>()) body->isKinematic = true;
  }
}

// With the flag, the timer is cleared after the turn and smoothing is switched off; without it,
// the timer is cleared before the turn and smoothing is left as it is. Both grappling starts use
// the first form early on and the second once the clips have been started.
void Controller::FaceEachOther(bool resetSmoothing) {
  for (LookAtScript* look : {playerLook_, otherLook_}) {
    if (!look) continue;
    if (!resetSmoothing) look->TimerFloat = 0;
    look->InstantRotation();
    if (resetSmoothing) {
      look->FacingSmmoth = false;
      look->TimerFloat = 0;
    }
  }
}

// Two scene fields can hold the camera; CamScript wins and camScript is the fallback.
CameraScript* Controller::FightCamera() const { return CamScript ? CamScript : camScript; }

void Controller::OpponentTakedown() { TakedownStart("SlamAttacker", "SlamDefender", true); }

// Serves both fighters: byOpponent swaps who gets the attacker's trigger, who is moved and which
// side the camera is told is on top. The attacker is placed 1.35 from the defender, who keeps
// their position.
void Controller::TakedownStart(const char* attackerTrigger, const char* defenderTrigger, bool byOpponent) {
  GrapplingFlags();
  if (CameraScript* cam = FightCamera()) cam->Player1TopBool = !byOpponent;
  if (otherCombat_) otherCombat_->DeactivateGroundForNow = false;

  FreezeForGrappling();
  // The opponent's attack interval starts from zero, so time gathered before the takedown does not
  // lead to a strike right after it.
  if (otherCombat_) otherCombat_->AttackTimer = 0;
  GrapplingPhysics();
  FaceEachOther(true);

  // Rebinding returns the animators to their starting state, so it has to come before the
  // triggers; afterwards it would throw away the clips just requested.
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->Rebind();
  }
  eng::Animator* attacker = byOpponent ? OtherPlayerAnimC : PlayerAnimator;
  eng::Animator* defender = byOpponent ? PlayerAnimator : OtherPlayerAnimC;
  if (attacker) attacker->SetTrigger(attackerTrigger);
  if (defender) defender->SetTrigger(defenderTrigger);

  if (playerHealth_ && otherHealth_) {
    if (byOpponent) {
      PlaceFrom(otherHealth_->transform(), playerHealth_->transform(), 1.35f);
    } else {
      PlaceFrom(playerHealth_->transform(), otherHealth_->transform(), 1.35f);
    }
  }
  if (CameraScript* cam = FightCamera()) cam->MiddelPointsOnce = false;

  FaceEachOther(false);
  FightLog::Line("%s starts a takedown (%s)", byOpponent ? "Player2" : "Player1", attackerTrigger);
  // The player's takedown is a contest; the opponent's goes straight to the ground.
  if (MiniGameBorderScript && !byOpponent) MiniGameBorderScript->StartMiniGameTackleDown();
}

void Controller::ClinchFunction() { ClinchStart(false); }
void Controller::Clinch_Knee_Kick() { ClinchStart(true); }

void Controller::ClinchStart(bool knee) {
  // The plain clinch gets a spoken comment, but not over one that is already playing and not in
  // the tutorial. The sounds are reached through a StartScript on this same object; without one
  // the clinch goes on silently.
  if (!knee && !TutorialBool) {
    Sounds* sounds = nullptr;
    if (auto* director = GetComponent<StartScript>(); director && director->SoundsGO) {
      sounds = director->SoundsGO->GetComponent<Sounds>();
    }
    if (sounds && !(sounds->comSource && sounds->comSource->isPlaying())) sounds->ClinchComFunc();
  }
  GrapplingFlags();
  if (knee && otherHealth_) {
    if (auto* tackle = otherHealth_->GetComponent<Tackle>()) tackle->Player1_LAY_On_Ground_Bool = false;
  }
  // With 10 or less left on the round timer, a plain clinch slows the clock down; the knee version
  // does not.
  if (!knee && roundTimerScript && roundTimerScript->timer <= 10) roundTimerScript->SlowDownClinch();

  FreezeForGrappling();
  GrapplingPhysics();
  FaceEachOther(true);
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->Rebind();
  }

  // The player takes the even number and the opponent the next odd one: 200 and 201 for the plain
  // clinch, 202 and 203 for the knee. As with the takedown triggers, they are written after the
  // rebind.
  if (PlayerAnimator) PlayerAnimator->SetInteger("SubmissionInt", knee ? 202 : 200);
  if (OtherPlayerAnimC) OtherPlayerAnimC->SetInteger("SubmissionInt", knee ? 203 : 201);
  if (!knee) {
    for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
      if (a) a->SetBool("BlockUp", false);
    }
  }

  FaceEachOther(false);
  // The player is first put 0.8 from the opponent and turned to match ClinchStayPos; ClinchSlide
  // then covers the rest of the way over the following frames. The rotation is set after
  // FaceEachOther because that call would overwrite it.
  if (playerHealth_ && otherHealth_) PlaceFrom(playerHealth_->transform(), otherHealth_->transform(), 0.8f);
  if (CameraScript* cam = FightCamera()) cam->MiddelPointsOnce = false;
  if (playerHealth_ && ClinchStayPos) playerHealth_->transform().SetRotation(ClinchStayPos->transform().rotation());
  ClinchPosFixBool = true;
  FightLog::Line(knee ? "Player1 starts a clinch knee" : "Player1 starts a clinch");
  if (MiniGameBorderScript) MiniGameBorderScript->StartStay_Clinch_Attacker(true);
}

// ------------------------------------------------------------------- development keys

#ifdef MMA_DEV_CONTROLS
namespace {
using eng::KeyCode;
using eng::Input::GetKeyDown;
using eng::Input::GetKeyUp;
}  // namespace

// The development keys are split into four steps so that each group acts at its own place in
// Update's order. Keys 1 to 4 use the same methods as the buttons and so also cancel guard and
// dodge.
void Controller::DevKeysFirst() {
  if (GetKeyDown(KeyCode::Alpha1)) TapJabHead();
  if (GetKeyDown(KeyCode::Alpha2)) SwipeR();
  if (GetKeyDown(KeyCode::Alpha3)) SwipeUP();
  if (GetKeyDown(KeyCode::Alpha4)) SwipeDown();
  if (!PlayerAnimator) return;
  static constexpr struct {
    KeyCode key;
    int attack;
  } kAttacks[] = {{KeyCode::Alpha5, 5}, {KeyCode::Alpha6, 6}, {KeyCode::Alpha7, 7}, {KeyCode::Alpha8, 8},
                  {KeyCode::Y, 108},    {KeyCode::X, 120},    {KeyCode::C, 116},    {KeyCode::B, 112},
                  {KeyCode::N, 113},    {KeyCode::V, 111},    {KeyCode::M, 114}};
  // These keys write the attack number directly, without the left and right alternation, the dazed
  // test or the guard reset of PunchPair.
  for (const auto& k : kAttacks) {
    if (GetKeyDown(k.key)) PlayerAnimator->SetInteger("Attack", k.attack);
  }
  if (GetKeyDown(KeyCode::Backspace) && otherCombat_) otherCombat_->ClinchFunction();
  // Sets StartLife along with life, so both values stand at 5.
  if (GetKeyDown(KeyCode::CapsLock) && otherHealth_) otherHealth_->life = otherHealth_->StartLife = 5;
  if (GetKeyDown(KeyCode::Space) && otherHealth_) otherHealth_->CriticalCounter += 30;
}

void Controller::DevKeysGround() {
  if (GetKeyDown(KeyCode::Alpha0)) {
    if (PlayerAnimator) PlayerAnimator->SetInteger("GroundInt", 202);
    if (OtherPlayerAnimC) OtherPlayerAnimC->SetInteger("GroundInt", 201);
    for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
      if (!a) continue;
      if (auto* body = a->gameObject()->GetComponentInParent<eng::Rigidbody>()) {
        body->constraints = eng::RigidbodyConstraints::None;
        // This assignment replaces the one before it, leaving rotation frozen and position free.
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
      }
    }
  }
  if (GetKeyDown(KeyCode::Q)) {
    if (playerHealth_) playerHealth_->BlockCounter2 = 0;
    // Raises the guard on the animator alone. BlockingUp stays as it was, so from a lowered guard
    // no time limit runs and it lasts until the key is released or the block count reaches its
    // limit.
    if (PlayerAnimator) PlayerAnimator->SetBool("BlockUp", true);
  }
  if (GetKeyUp(KeyCode::Q) && PlayerAnimator) PlayerAnimator->SetBool("BlockUp", false);
}

void Controller::DevKeysGrappling() {
  if (GetKeyDown(KeyCode::R)) GroundFunction_TripTakedown();
  if (GetKeyDown(KeyCode::T) && playerHealth_) {
    if (auto* tackle = playerHealth_->GetComponent<Tackle>()) tackle->Submission1();
  }
  if (GetKeyDown(KeyCode::E) && OtherPlayerInputScript) OtherPlayerInputScript->DummyDodgeActive = true;
  if (GetKeyUp(KeyCode::E) && OtherPlayerInputScript) OtherPlayerInputScript->DummyDodgeActive = false;
  if (!PlayerAnimator) return;
  if (GetKeyDown(KeyCode::A)) PlayerAnimator->SetBool("StepBackward", true);
  if (GetKeyDown(KeyCode::W)) PlayerAnimator->SetBool("StepLeft", true);
  if (GetKeyDown(KeyCode::D)) PlayerAnimator->SetBool("StepForward", true);
}

// The releases sit after the closeness check in Update, together with the press of S; the presses
// of A, W and D come before it in DevKeysGrappling.
void Controller::DevKeysLast() {
  if (!PlayerAnimator) return;
  if (GetKeyDown(KeyCode::S)) PlayerAnimator->SetBool("StepRight", true);
  if (GetKeyUp(KeyCode::A)) PlayerAnimator->SetBool("StepBackward", false);
  if (GetKeyUp(KeyCode::W)) PlayerAnimator->SetBool("StepLeft", false);
  if (GetKeyUp(KeyCode::D)) PlayerAnimator->SetBool("StepForward", false);
  if (GetKeyUp(KeyCode::S)) PlayerAnimator->SetBool("StepRight", false);
}
#else
// Empty versions let Update call the four steps without conditions of its own.
void Controller::DevKeysFirst() {}
void Controller::DevKeysGround() {}
void Controller::DevKeysGrappling() {}
void Controller::DevKeysLast() {}
#endif

}  // namespace mma
