/*
 * Runs the tutorial as a chain of lessons driven by methods bound to text names. A lesson's opener
 * shows its group and sets up input and the opponent; reports from the fight then tick checks or
 * raise counters, and a closing routine waits, resets the scene, closes the input and shows the
 * panel that leads on. Start must run first, since the resets go back to the poses it stores. The
 * clinch and ground hints stop time, and their matching Continue methods start it again. The last
 * steps pay a one-time reward and load the next scene.
 */
#include "shell/TutorialScript.h"

#include <algorithm>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/GameKeys.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/RandomRage.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/JoyStickShow.h"
#include "shell/PlaySingleAudio.h"
#include "shell/Tutorial_Send.h"

namespace pref = mma::keys::pref;

namespace {

// Attack ids the special buttons throw in the tutorial, whatever slot they use.
constexpr int kTutorialSpecialPunch = 103;
constexpr int kTutorialSpecialKick = 22;
// Used both for the test that ends the blocking lesson and for the number after the slash in its
// label, so the two cannot drift apart.
constexpr int kBlocksToPass = 2;
// The log line in END_TUTORIAL spells this amount out as text, so a new value has to be written
// there too.
constexpr int kTutorialSilver = 2500;

// Puts one prefix before the lesson messages, so a log filtered on it shows the order in which
// lessons opened and ended.
void Lesson(const char* what) { eng::Log::Info(std::string("Tutorial: ") + what); }

}  // namespace

// The strings are independent of the members they name: renaming a member leaves its old string in
// place, and whoever looks a field or method up by text goes by the string, odd spelling included.
MMA_REGISTER_COMPONENT(TutorialScript) {
  using T = TutorialScript;
  b.Field("tutorialS", &T::tutorialS)
      .Field("JoyStick_Off_Check_Quit_GO", &T::JoyStick_Off_Check_Quit_GO)
      .Field("Player1GO", &T::Player1GO)
      .Field("Player2GO", &T::Player2GO)
      .Field("ControllerGO", &T::ControllerGO)
      .Field("Main_Cam", &T::Main_Cam)
      .Field("SoundGO", &T::SoundGO)
      .Field("MinibarGO", &T::MinibarGO)
      .Field("controllerS", &T::controllerS)
      .Field("MiniBarBtnGO", &T::MiniBarBtnGO)
      .Field("StartPosPlayer1", &T::StartPosPlayer1)
      .Field("StartPosPlayer2", &T::StartPosPlayer2)
      .Field("StartRotationPlayer1", &T::StartRotationPlayer1)
      .Field("StartRotationPlayer2", &T::StartRotationPlayer2)
      .Field("StartCamPos", &T::StartCamPos)
      .Field("StartCamRotation", &T::StartCamRotation)
      .Field("YouGotIt", &T::YouGotIt)
      .Field("Yess", &T::Yess)
      .Field("YouGotI2", &T::YouGotI2)
      .Field("CashSound", &T::CashSound)
      .Field("WalkForwardGO", &T::WalkForwardGO)
      .Field("WalkBackwardGO", &T::WalkBackwardGO)
      .Field("WalkLeftGO", &T::WalkLeftGO)
      .Field("WalkRightGO", &T::WalkRightGO)
      .Field("WalkingGrpGO", &T::WalkingGrpGO)
      .Field("ForwardBool", &T::ForwardBool)
      .Field("BackwardBool", &T::BackwardBool)
      .Field("LEftBool", &T::LEftBool)
      .Field("RightBool", &T::RightBool)
      .Field("WalkForwardGO_BIG", &T::WalkForwardGO_BIG)
      .Field("WalkBackwardGO_BIG", &T::WalkBackwardGO_BIG)
      .Field("WalkLeftGO_BIG", &T::WalkLeftGO_BIG)
      .Field("WalkRightGO_BIG", &T::WalkRightGO_BIG)
      .Field("WalkingGrpGO_BIG", &T::WalkingGrpGO_BIG)
      .Field("ForwardBool_BIG", &T::ForwardBool_BIG)
      .Field("BackwardBool_BIG", &T::BackwardBool_BIG)
      .Field("LEftBool_BIG", &T::LEftBool_BIG)
      .Field("RightBool_BIG", &T::RightBool_BIG)
      .Field("Jabs_GO", &T::Jabs_GO)
      .Field("Hook_GO", &T::Hook_GO)
      .Field("Uppercut_GO", &T::Uppercut_GO)
      .Field("BodyPunches_Bool", &T::BodyPunches_Bool)
      .Field("All_PUnches_GrpGO", &T::All_PUnches_GrpGO)
      .Field("Jab_Bool", &T::Jab_Bool)
      .Field("Hook_Bool", &T::Hook_Bool)
      .Field("UpperCut_Bool", &T::UpperCut_Bool)
      .Field("BodyPuncches_Bool", &T::BodyPuncches_Bool)
      .Field("Super_Punch_Bool", &T::Super_Punch_Bool)
      .Field("Super_Kick_Bool", &T::Super_Kick_Bool)
      .Field("Special_Move_GRP", &T::Special_Move_GRP)
      .Field("Special_Move_GO1", &T::Special_Move_GO1)
      .Field("Special_Move_GO2", &T::Special_Move_GO2)
      .Field("BlockCounterInt", &T::BlockCounterInt)
      .Field("Block_GO1", &T::Block_GO1)
      .Field("BLock_Text", &T::BLock_Text)
      .Field("Send_Block_Event_Once", &T::Send_Block_Event_Once)
      .Field("GroundGrp", &T::GroundGrp)
      .Field("Hammer_GO", &T::Hammer_GO)
      .Field("Elbow_GO", &T::Elbow_GO)
      .Field("Susbmission_GO", &T::Susbmission_GO)
      .Field("Submission_Bool", &T::Submission_Bool)
      .Field("Welcome_Border", &T::Welcome_Border)
      .Field("Session1_Border_GO_2", &T::Session1_Border_GO_2)
      .Field("Session1_Border_GO_3", &T::Session1_Border_GO_3)
      .Field("Next_Event_Moves_GO", &T::Next_Event_Moves_GO)
      .Field("Next_Event_Block_GO", &T::Next_Event_Block_GO)
      .Field("NextEventDogeGO", &T::NextEventDogeGO)
      .Field("NextEvent_ClinchGO", &T::NextEvent_ClinchGO)
      .Field("Next_Event_Ground", &T::Next_Event_Ground)
      .Field("Knee_Clinch_Border_GO", &T::Knee_Clinch_Border_GO)
      .Field("Start_Ground_Bottom_Event", &T::Start_Ground_Bottom_Event)
      .Field("Start_Specials_GO", &T::Start_Specials_GO)
      .Field("Critical_GO", &T::Critical_GO)
      .Field("Boost", &T::Boost)
      .Field("CoinsGO", &T::CoinsGO)
      .Field("End_TutoriaL_GO", &T::End_TutoriaL_GO)
      .Field("Completed_10K_COins_GO", &T::Completed_10K_COins_GO)
      .Field("NextEvent_ClinchGO_Hint", &T::NextEvent_ClinchGO_Hint)
      .Field("KNee_CLinch_Hints_GO", &T::KNee_CLinch_Hints_GO)
      .Field("TakeDownHints_GO", &T::TakeDownHints_GO)
      .Field("Ground_Bottom_Hints", &T::Ground_Bottom_Hints)
      .Field("Free_Ground_Bottom_Clinch_Hints_GO", &T::Free_Ground_Bottom_Clinch_Hints_GO)
      .Field("GroundHints_GO", &T::GroundHints_GO)
      .Field("Submission_Hints_GO", &T::Submission_Hints_GO)
      .Field("AI_Tackled_Event_GO", &T::AI_Tackled_Event_GO)
      .Field("Joy_Stick_GO", &T::Joy_Stick_GO)
      .Field("Players_Border_GO", &T::Players_Border_GO)
      .Field("AttackBar_GO", &T::AttackBar_GO)
      .Field("DodgeBtnGO", &T::DodgeBtnGO)
      .Field("BlockBtnGO", &T::BlockBtnGO)
      .Field("ATTACK_Btn1", &T::ATTACK_Btn1)
      .Field("ATTACK_Btn2", &T::ATTACK_Btn2)
      .Field("ATTACK_Btn3", &T::ATTACK_Btn3)
      .Field("BodyConditionGO", &T::BodyConditionGO)
      .Field("BodyConditionGO2", &T::BodyConditionGO2)
      .Field("Rage_SoundGO", &T::Rage_SoundGO)
      .Field("BodyPlayer1", &T::BodyPlayer1)
      .Field("BodyPlayer2", &T::BodyPlayer2)
      .Field("ClinchImage", &T::ClinchImage)
      .Field("ClinchImage_Knee", &T::ClinchImage_Knee)
      .Field("Ground_Tackle_Image", &T::Ground_Tackle_Image)
      .Field("IfEventReady", &T::IfEventReady)
      .Field("EndOF_CLinch_COutner", &T::EndOF_CLinch_COutner)
      .Field("GroundCounter", &T::GroundCounter)
      .Field("CriticalPos1", &T::CriticalPos1)
      .Field("CriticalPos2", &T::CriticalPos2)
      .Field("CamPos2", &T::CamPos2);
  // Methods such as ContinueWithClinch have no caller in this class and are reached through these
  // names, so dropping an entry breaks its step of the tutorial without a compile error.
  b.Method("RecieveResult_Moevemnt_Forward_1", &T::RecieveResult_Moevemnt_Forward_1)
      .Method("RecieveResult_Moevemnt_Backward_1", &T::RecieveResult_Moevemnt_Backward_1)
      .Method("RecieveResult_Moevemnt_Left_1", &T::RecieveResult_Moevemnt_Left_1)
      .Method("RecieveResult_Moevemnt_Right_1", &T::RecieveResult_Moevemnt_Right_1)
      .Method("RecieveResult_Moevemnt_Forward_1_BIG", &T::RecieveResult_Moevemnt_Forward_1_BIG)
      .Method("RecieveResult_Moevemnt_Backward_1_BIG", &T::RecieveResult_Moevemnt_Backward_1_BIG)
      .Method("RecieveResult_Moevemnt_Left_1_BIG", &T::RecieveResult_Moevemnt_Left_1_BIG)
      .Method("RecieveResult_Moevemnt_Right_1_BIG", &T::RecieveResult_Moevemnt_Right_1_BIG)
      .Method("Tutorial_Jab", &T::Tutorial_Jab)
      .Method("TutorialHooks", &T::TutorialHooks)
      .Method("Tutorial_UpperCut", &T::Tutorial_UpperCut)
      .Method("TutorialBodyPunches", &T::TutorialBodyPunches)
      .Method("PressedSuperPunch", &T::PressedSuperPunch)
      .Method("PressedSuperKick1", &T::PressedSuperKick1)
      .Method("RecievesBlocks", &T::RecievesBlocks)
      .Method("SendEndOfDodingEvent", &T::SendEndOfDodingEvent)
      .Method("FreezeTutorial_Clinch", &T::FreezeTutorial_Clinch)
      .Method("EndOf_Clinch_Event_Tutorial", &T::EndOf_Clinch_Event_Tutorial)
      .Method("FreezeTutorial_TakeDown", &T::FreezeTutorial_TakeDown)
      .Method("FreezeTutorial_Ground_PunchesHints", &T::FreezeTutorial_Ground_PunchesHints)
      .Method("FreezeGround_bottom_Clinch_Hints", &T::FreezeGround_bottom_Clinch_Hints)
      .Method("END_Ground", &T::END_Ground)
      .Method("Reset_Rage_Event", &T::Reset_Rage_Event)
      .Method("CriticalEventEnd2", &T::CriticalEventEnd2)
      .Method("Start_Walking_Event", &T::Start_Walking_Event)
      .Method("Session_Movment_1", &T::Session_Movment_1)
      .Method("Session_Movment_2", &T::Session_Movment_2)
      .Method("Session_Movment_3", &T::Session_Movment_3)
      .Method("Session_Movment_4", &T::Session_Movment_4)
      .Method("Start_Punching_Event", &T::Start_Punching_Event)
      .Method("Session_Punches_Done", &T::Session_Punches_Done)
      .Method("Start_Super_Moves", &T::Start_Super_Moves)
      .Method("Super_Moves_Done", &T::Super_Moves_Done)
      .Method("Start_Blocking_Event", &T::Start_Blocking_Event)
      .Method("Blocking_Done", &T::Blocking_Done)
      .Method("Start_Dodgeing_Event", &T::Start_Dodgeing_Event)
      .Method("EndDodgingEvent", &T::EndDodgingEvent)
      .Method("Start_Clinch_Event", &T::Start_Clinch_Event)
      .Method("Start_Clinch_Event_Activ", &T::Start_Clinch_Event_Activ)
      .Method("Start_Ground_Tackle_Event", &T::Start_Ground_Tackle_Event)
      .Method("StartGroundBottom_Event", &T::StartGroundBottom_Event)
      .Method("Start_Rage_Event", &T::Start_Rage_Event)
      .Method("Start_Critical", &T::Start_Critical)
      .Method("PressedClinchBtn", &T::PressedClinchBtn)
      .Method("PressedHammer", &T::PressedHammer)
      .Method("PressedElbow", &T::PressedElbow)
      .Method("PressedSubmission", &T::PressedSubmission)
      .Method("FreezeSubmissionHints_FUNC", &T::FreezeSubmissionHints_FUNC)
      .Method("ContinueWithClinch", &T::ContinueWithClinch)
      .Method("ContinueWithGround", &T::ContinueWithGround)
      .Method("ContinueWithGround_Punches", &T::ContinueWithGround_Punches)
      .Method("Continue_Bottom_Ground", &T::Continue_Bottom_Ground)
      .Method("Continue_Ground_Bootm_Clinch", &T::Continue_Ground_Bootm_Clinch)
      .Method("Continue_WithSubmissions", &T::Continue_WithSubmissions)
      .Method("Continue_Ground_After_Tackle", &T::Continue_Ground_After_Tackle)
      .Method("Start_Coins", &T::Start_Coins)
      .Method("END_TUTORIAL", &T::END_TUTORIAL)
      .Method("LoadLevel", &T::LoadLevel)
      .Method("YouGotIt_Sound", &T::YouGotIt_Sound)
      .Method("Yess_Sound", &T::Yess_Sound)
      .Method("YouGotIt_Sound2", &T::YouGotIt_Sound2)
      .Method("Cash_Sound", &T::Cash_Sound)
      .Method("FakeFuncPunches", &T::FakeFuncPunches);
}

// ------------------------------------------------------------------------------ start-up

void TutorialScript::Start() {
  // Stored before a lesson can move the camera. PoseReset, the rage reset and the end of the
  // critical lesson all return to these values, and a missing camera leaves the fields as they
  // were.
  if (Main_Cam) {
    StartCamPos = Main_Cam->transform().position();
    StartCamRotation = Main_Cam->transform().eulerAngles();
  }
  // Whichever slot a special button uses, it throws the lesson's special punch or kick.
  if (auto* input = On<mma::InputScript>(Player1GO)) {
    // fill_n below writes three elements without checking the size, so a shorter list must grow
    // first. A longer list keeps its entries from the fourth on.
    if (input->SuperPunchesF.size() < 3) input->SuperPunchesF.resize(3);
    if (input->SuperKicksF.size() < 3) input->SuperKicksF.resize(3);
    std::fill_n(input->SuperPunchesF.begin(), 3, kTutorialSpecialPunch);
    std::fill_n(input->SuperKicksF.begin(), 3, kTutorialSpecialKick);
  }
  Show(Welcome_Border, true);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* health = On<mma::HealthScript>(f)) health->TutorialBool = true;
  }
  // Besides the plain pose reset, the rage reset uses these values too: it takes the height from
  // the stored position and adds its turn to the stored angles.
  if (Player1GO) {
    StartPosPlayer1 = Player1GO->transform().position();
    StartRotationPlayer1 = Player1GO->transform().eulerAngles();
  }
  if (Player2GO) {
    StartPosPlayer2 = Player2GO->transform().position();
    StartRotationPlayer2 = Player2GO->transform().eulerAngles();
  }
  // Written on entry, so a player who leaves halfway still counts as having visited. Completion
  // has its own key, set in END_TUTORIAL.
  eng::Prefs::SetInt(pref::TutorialVisited, 1);
  Lesson("welcome panel shown");
}

void TutorialScript::Update() {
#ifdef MMA_DEV_CONTROLS
  if (eng::Input::GetKeyDown(eng::KeyCode::Z)) FakeFuncPunches();
#endif
}

// A developer's shortcut through the punch lesson: the flags without the green.
void TutorialScript::FakeFuncPunches() {
#ifdef MMA_DEV_CONTROLS
  // Sets the flags directly instead of going through Tick, so no feedback sound plays and the
  // completion check runs once, with all four already up. Real punches reported afterwards are
  // ignored, because Tick returns on a raised flag.
  Jab_Bool = Hook_Bool = UpperCut_Bool = BodyPuncches_Bool = true;
  PunchesDone();
#endif
}

// ------------------------------------------------------------------------------ small helpers

void TutorialScript::Green(eng::GameObject* check) const {
  // Nothing in this class sets the colour back, so a check stays green once its step is done.
  if (auto* image = On<eng::Image>(check)) image->color = eng::Color(0, 1, 0, 1);
}

// Plays from the component on the tutorial's own object, apart from the source on SoundGO that
// Voice uses, so the tick sound does not replace a spoken line.
void TutorialScript::Feedback() const {
  if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

// The spoken lines share one source, so a new one takes the place of the clip before it. A null
// clip returns before the source is touched and leaves the current line as it is.
void TutorialScript::Voice(const eng::AudioClip* clip) const {
  auto* source = On<eng::AudioSource>(SoundGO);
  if (!source || !clip) return;
  source->clip = clip;
  source->Play();
}

void TutorialScript::YouGotIt_Sound() { Voice(YouGotIt); }
void TutorialScript::Yess_Sound() { Voice(Yess); }
void TutorialScript::YouGotIt_Sound2() { Voice(YouGotI2); }
void TutorialScript::Cash_Sound() { Voice(CashSound); }

// Brings both fighters and the camera back to the poses stored in Start. The animators are rebound
// first and IdleFloat is written after that, so the rebind cannot undo the value. Only the first
// fighter gets it.
void TutorialScript::PoseReset() const {
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* animator = On<eng::Animator>(f)) animator->Rebind();
  }
  if (auto* animator = On<eng::Animator>(Player1GO)) animator->SetFloat("IdleFloat", 1);
  if (Player1GO) {
    Player1GO->transform().SetPosition(StartPosPlayer1);
    Player1GO->transform().SetEulerAngles(StartRotationPlayer1);
  }
  if (Player2GO) {
    Player2GO->transform().SetPosition(StartPosPlayer2);
    Player2GO->transform().SetEulerAngles(StartRotationPlayer2);
  }
  if (Main_Cam) {
    Main_Cam->transform().SetPosition(StartCamPos);
    Main_Cam->transform().SetEulerAngles(StartCamRotation);
  }
}

// Only places the stick again. ResetJoystick also clears its state, which the rage lesson needs
// after several lessons with the stick hidden.
void TutorialScript::Reposition() const {
  if (auto* joystick = eng::Joystick::Find(gameObject()->world(), "Movement")) joystick->UpdatePlacement();
}

void TutorialScript::ResetJoystick() const {
  if (auto* joystick = eng::Joystick::Find(gameObject()->world(), "Movement")) {
    joystick->Reset();
    joystick->UpdatePlacement();
  }
}

// Writes the two tutorial flags even when it switches the component off, so they are already right
// when a later step enables it directly, as Start_Rage_Event does. It leaves No_BigSwipeBool
// alone; the walking lesson manages that one itself.
void TutorialScript::TouchMode(bool enable) const {
  auto* touch = On<mma::TouchScript>(ControllerGO);
  if (!touch) return;
  touch->No_Tutorial_Punches = false;
  touch->TutorialBool = true;
  touch->SetEnabled(enable);
}

// The common opening of the punch, special, block and dodge lessons, undone by CloseInput. The
// stick is shown before it is placed.
void TutorialScript::OpenStandUp() const {
  Show(Joy_Stick_GO, true);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = true;
  Reposition();
  TouchMode(true);
}

// Reverses the visible part of OpenStandUp but keeps the touch component's tutorial flags, so the
// next opener starts from them.
void TutorialScript::CloseInput() const {
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->SetEnabled(false);
  Show(Joy_Stick_GO, false);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = false;
}

// Switches movement and combat together. Some ground steps enable the combat component alone,
// which leaves the opponent's movement off.
void TutorialScript::OpponentAI(bool on) const {
  if (auto* m = On<mma::AIMovement>(Player2GO)) m->SetEnabled(on);
  if (auto* c = On<mma::AICombat>(Player2GO)) c->SetEnabled(on);
}

// The opponent's stand-up attacks, and whether its own takedowns stay held back.
void TutorialScript::OpponentAttacks(bool on, bool holdTakedowns) const {
  if (auto* c = On<mma::AICombat>(Player2GO)) {
    // The stored flag is the opposite of the argument: attacks on means NoAttacksAIBool2 is false.
    // It is separate from the component's enabled state, so enabling the component again does not
    // by itself allow attacks.
    c->NoAttacksAIBool2 = !on;
    c->TutorialBool = holdTakedowns;
  }
}

void TutorialScript::EndDodgeAndBlock() const {
  if (!controllerS) return;
  controllerS->ResetDodge();
  controllerS->ResetBlock();
}

// Switches the button component rather than hiding its object, so the button does not react while
// a hint is up but stays in place.
void TutorialScript::TapButton(bool on) const {
  if (auto* button = On<eng::Button>(MiniBarBtnGO)) button->SetEnabled(on);
}

// The time scale is one global value and not a count: a single Unfreeze ends the stop however many
// calls to Freeze came before. A hint that freezes must therefore have its Continue method called,
// or the fight stays at scale 0.
void TutorialScript::Freeze() const { eng::Time::SetTimeScale(0); }
void TutorialScript::Unfreeze() const { eng::Time::SetTimeScale(1); }

// ------------------------------------------------------------------------------ checks

void TutorialScript::Tick(bool& flag, eng::GameObject* check, void (TutorialScript::*completion)()) {
  // A step counts once. Repeated reports stop here, so they neither play the sound again nor start
  // the closing routine a second time.
  if (flag) return;
  Green(check);
  // The flag must be up before the completion check runs, because that check reads it. With three
  // of the four small steps done, the fourth sets its flag here, SmallStepsDone finds all four and
  // starts the closing routine; in the other order the lesson would never close.
  flag = true;
  (this->*completion)();
  Feedback();
}

void TutorialScript::RecieveResult_Moevemnt_Forward_1() {
  Tick(ForwardBool, WalkForwardGO, &TutorialScript::SmallStepsDone);
}
void TutorialScript::RecieveResult_Moevemnt_Backward_1() {
  Tick(BackwardBool, WalkBackwardGO, &TutorialScript::SmallStepsDone);
}
void TutorialScript::RecieveResult_Moevemnt_Left_1() { Tick(LEftBool, WalkLeftGO, &TutorialScript::SmallStepsDone); }
void TutorialScript::RecieveResult_Moevemnt_Right_1() { Tick(RightBool, WalkRightGO, &TutorialScript::SmallStepsDone); }
// Big steps have flags and checks of their own, so steps reported in the first lesson do not count
// towards the second.
void TutorialScript::RecieveResult_Moevemnt_Forward_1_BIG() {
  Tick(ForwardBool_BIG, WalkForwardGO_BIG, &TutorialScript::BigStepsDone);
}
void TutorialScript::RecieveResult_Moevemnt_Backward_1_BIG() {
  Tick(BackwardBool_BIG, WalkBackwardGO_BIG, &TutorialScript::BigStepsDone);
}
void TutorialScript::RecieveResult_Moevemnt_Left_1_BIG() {
  Tick(LEftBool_BIG, WalkLeftGO_BIG, &TutorialScript::BigStepsDone);
}
void TutorialScript::RecieveResult_Moevemnt_Right_1_BIG() {
  Tick(RightBool_BIG, WalkRightGO_BIG, &TutorialScript::BigStepsDone);
}
void TutorialScript::Tutorial_Jab() { Tick(Jab_Bool, Jabs_GO, &TutorialScript::PunchesDone); }
void TutorialScript::TutorialHooks() { Tick(Hook_Bool, Hook_GO, &TutorialScript::PunchesDone); }
void TutorialScript::Tutorial_UpperCut() { Tick(UpperCut_Bool, Uppercut_GO, &TutorialScript::PunchesDone); }
// Two names one letter apart: BodyPuncches_Bool is the flag, while BodyPunches_Bool is the object
// that turns green. Swapping them does not compile, as their types differ.
void TutorialScript::TutorialBodyPunches() { Tick(BodyPuncches_Bool, BodyPunches_Bool, &TutorialScript::PunchesDone); }

// The kind is stored at the first press only, while the flag is still down. Later lessons reuse
// SuperBtn1Int through GiveButton for 3, 4 and 5, and the test keeps a late press from putting 1
// back. Tick must come after it, since Tick raises the flag.
void TutorialScript::PressedSuperPunch() {
  if (!Super_Punch_Bool) {
    if (auto* input = On<mma::InputScript>(Player1GO)) input->SuperBtn1Int = 1;
  }
  Tick(Super_Punch_Bool, Special_Move_GO1, &TutorialScript::SpecialsDone);
}

// The same for the second button, which has its own field and gets kind 2.
void TutorialScript::PressedSuperKick1() {
  if (!Super_Kick_Bool) {
    if (auto* input = On<mma::InputScript>(Player1GO)) input->SuperBtn2Int = 2;
  }
  Tick(Super_Kick_Bool, Special_Move_GO2, &TutorialScript::SpecialsDone);
}

// The checks may be met in any order; the routine starts on whichever comes last.
// Session_Movment_2 starts the same routine without looking at the flags.
void TutorialScript::SmallStepsDone() {
  if (ForwardBool && BackwardBool && LEftBool && RightBool) StartRoutine(Reset_With_Delay_Movment1());
}

void TutorialScript::BigStepsDone() {
  if (ForwardBool_BIG && BackwardBool_BIG && LEftBool_BIG && RightBool_BIG) StartRoutine(Reset_With_Delay_Movment2());
}

void TutorialScript::PunchesDone() {
  if (Jab_Bool && Hook_Bool && UpperCut_Bool && BodyPuncches_Bool) StartRoutine(Reset_With_Delay_Punches());
}

// The voice line plays here and not in the routine, unlike the movement and punch lessons, so
// closing the lesson through Super_Moves_Done is silent.
void TutorialScript::SpecialsDone() {
  if (!Super_Punch_Bool || !Super_Kick_Bool) return;
  Yess_Sound();
  StartRoutine(Reset_Super_Moves());
}

// ------------------------------------------------------------------------------ lessons 1 to 4

void TutorialScript::Start_Walking_Event() {
  Lesson("lesson 1 small steps opened");
  Show(Welcome_Border, false);
  Show(WalkingGrpGO, true);
  Show(Joy_Stick_GO, true);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = true;
  Reposition();
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) {
    // Raised for the small steps and lowered again by Reset_With_Delay_Movment1. The opener writes
    // its flags by hand instead of calling OpenStandUp, which would also clear
    // No_Tutorial_Punches.
    touch->No_BigSwipeBool = true;
    touch->TutorialBool = true;
    touch->SetEnabled(true);
  }
}

// Goes from the welcome panel straight to the panel that otherwise follows the small steps,
// without opening that lesson.
void TutorialScript::Session_Movment_1() {
  Show(Welcome_Border, false);
  Show(Session1_Border_GO_2, true);
}

void TutorialScript::Session_Movment_2() { StartRoutine(Reset_With_Delay_Movment1()); }

// The praise plays at once and the reset comes a second later, so the last step can still be seen.
// The next panel is shown after the input is closed, so no movement reaches the fighter behind it.
eng::Routine TutorialScript::Reset_With_Delay_Movment1() {
  Yess_Sound();
  co_await eng::Wait::Seconds(1);
  if (tutorialS) tutorialS->SecondStageBool = true;
  PoseReset();
  CloseInput();
  Reposition();
  Show(WalkingGrpGO, false);
  Show(Session1_Border_GO_2, true);
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->No_BigSwipeBool = false;
  Lesson("lesson 1 small steps ended");
}

void TutorialScript::Session_Movment_3() {
  Lesson("lesson 2 big steps opened");
  Show(WalkingGrpGO_BIG, true);
  Show(Joy_Stick_GO, true);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = true;
  Reposition();
  Show(Session1_Border_GO_2, false);
  // No_Tutorial_Punches is left untouched here too; the first write to it comes with the punch
  // lesson, through TouchMode.
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) {
    touch->TutorialBool = true;
    touch->SetEnabled(true);
  }
}

void TutorialScript::Session_Movment_4() { StartRoutine(Reset_With_Delay_Movment2()); }

// Follows the same order as the small steps: voice, wait, pose, input, then panels. The group is
// hidden and the next panel shown in the same frame, so the screen is not left empty.
eng::Routine TutorialScript::Reset_With_Delay_Movment2() {
  YouGotIt_Sound();
  co_await eng::Wait::Seconds(1);
  PoseReset();
  CloseInput();
  Reposition();
  Show(WalkingGrpGO_BIG, false);
  Show(Session1_Border_GO_3, true);
  Lesson("lesson 2 big steps ended");
}

void TutorialScript::Start_Punching_Event() {
  Lesson("lesson 3 punches opened");
  Show(Players_Border_GO, true);
  Show(All_PUnches_GrpGO, true);
  OpenStandUp();
  Show(Session1_Border_GO_3, false);
}

// Ends the lesson whatever the state of the four flags; PunchesDone is the path that checks them.
void TutorialScript::Session_Punches_Done() { StartRoutine(Reset_With_Delay_Punches()); }

eng::Routine TutorialScript::Reset_With_Delay_Punches() {
  YouGotIt_Sound2();
  co_await eng::Wait::Seconds(1);
  PoseReset();
  CloseInput();
  Reposition();
  Show(All_PUnches_GrpGO, false);
  Show(Next_Event_Moves_GO, true);
  Lesson("lesson 3 punches ended");
}

void TutorialScript::Start_Super_Moves() {
  Lesson("lesson 4 special moves opened");
  Show(AttackBar_GO, true);
  Show(Special_Move_GRP, true);
  OpenStandUp();
  Show(Next_Event_Moves_GO, false);
}

void TutorialScript::Super_Moves_Done() { StartRoutine(Reset_Super_Moves()); }

// The wait begins at the press that completed the pair, not at the end of the move. PoseReset
// rebinds the animators, so a shorter wait would cut further into the special being shown.
eng::Routine TutorialScript::Reset_Super_Moves() {
  co_await eng::Wait::Seconds(2);
  PoseReset();
  CloseInput();
  Reposition();
  Show(Special_Move_GRP, false);
  Show(AttackBar_GO, false);
  Show(Next_Event_Block_GO, true);
  // Drops a block or dodge still held, so the blocking lesson does not open with one already
  // active.
  EndDodgeAndBlock();
  Lesson("lesson 4 special moves ended");
}

// ------------------------------------------------------------------------------ lessons 5 and 6

void TutorialScript::Start_Blocking_Event() {
  Lesson("lesson 5 blocking opened");
  Show(Block_GO1, true);
  OpenStandUp();
  Show(Next_Event_Block_GO, false);
  Show(AttackBar_GO, true);
  // Nothing in this class lowers this flag again, which is why RecievesBlocks has to cope with
  // reports that come after the lesson.
  if (auto* health = On<mma::HealthScript>(Player1GO)) health->CountBlocking_Tutorial = true;
  OpponentAI(true);
  // The opponent may strike, as the player needs blows to block, but its takedowns stay held back
  // so the lesson remains standing.
  OpponentAttacks(true, true);
  // Writes the label before the first block, so it opens with the current count, 0/2 on a fresh
  // run.
  WriteBlockText();
}

void TutorialScript::WriteBlockText() const {
  if (auto* text = On<eng::Text>(BLock_Text))
    text->text = "YOUR   BLOCKS   " + std::to_string(BlockCounterInt) + "/" + std::to_string(kBlocksToPass);
}

// Blocks go on counting after the lesson; its end starts once.
void TutorialScript::RecievesBlocks() {
  // With two blocks to pass, the first shows 1/2 and goes no further. The second shows 2/2, turns
  // the check green and starts the closing routine.
  Feedback();
  ++BlockCounterInt;
  WriteBlockText();
  if (BlockCounterInt >= kBlocksToPass && !Send_Block_Event_Once) {
    Green(Block_GO1);
    Blocking_Done();
    BlockCounterInt = kBlocksToPass;
    WriteBlockText();
    // Later blocks still play the sound and raise the count, but can no longer start the closing
    // routine, which would reset the poses in the middle of another lesson.
    Send_Block_Event_Once = true;
  }
}

// Also bound by name, and a direct call closes the lesson without looking at the count or setting
// Send_Block_Event_Once.
void TutorialScript::Blocking_Done() {
  YouGotIt_Sound2();
  StartRoutine(Reset_Blocking_Event());
}

// The opponent's components go off and its attacks are barred as well, so a component enabled
// later on its own does not bring the blows back. The block button then gives way to the dodge
// button, ready for the next lesson.
eng::Routine TutorialScript::Reset_Blocking_Event() {
  co_await eng::Wait::Seconds(0.9f);
  PoseReset();
  OpponentAI(false);
  OpponentAttacks(false, true);
  CloseInput();
  Show(Block_GO1, false);
  Show(AttackBar_GO, true);
  Show(BlockBtnGO, false);
  Show(NextEventDogeGO, true);
  Show(DodgeBtnGO, true);
  EndDodgeAndBlock();
  Lesson("lesson 5 blocking ended");
}

void TutorialScript::Start_Dodgeing_Event() {
  Lesson("lesson 6 dodging opened");
  // Opens the gate in SendEndOfDodingEvent. A dodge reported before this lesson starts nothing, so
  // it cannot skip ahead to the clinch panel.
  IfEventReady = true;
  OpenStandUp();
  Show(AttackBar_GO, true);
  if (auto* health = On<mma::HealthScript>(Player1GO)) health->CountBlocking_Tutorial = true;
  OpponentAI(true);
  OpponentAttacks(true, true);
  Show(NextEventDogeGO, false);
  EndDodgeAndBlock();
}

void TutorialScript::SendEndOfDodingEvent() {
  if (IfEventReady) StartRoutine(EndDodgeDelay());
}

// The opponent stays active through these three seconds; the reset happens in EndDodgingEvent,
// which can also be called by name for an immediate end.
eng::Routine TutorialScript::EndDodgeDelay() {
  co_await eng::Wait::Seconds(3);
  EndDodgingEvent();
}

void TutorialScript::EndDodgingEvent() {
  PoseReset();
  OpponentAI(false);
  OpponentAttacks(false, true);
  CloseInput();
  Show(Block_GO1, false);
  Show(AttackBar_GO, true);
  Show(DodgeBtnGO, false);
  Show(NextEvent_ClinchGO, true);
  if (controllerS) controllerS->ResetDodge();
  Lesson("lesson 6 dodging ended");
}

// ------------------------------------------------------------------------------ lessons 7 and 8

void TutorialScript::GiveButton(const eng::Sprite* sprite, int kind) {
  // All three buttons are hidden first and the first one is shown again below with the lesson's
  // picture, so the player is left with a single choice.
  for (eng::GameObject* b : {ATTACK_Btn1, ATTACK_Btn2, ATTACK_Btn3}) Show(b, false);
  if (auto* image = On<eng::Image>(ATTACK_Btn1)) image->sprite = sprite;
  // A kind of 0 means keep what is stored. The ground bottom lesson passes 0 and so changes the
  // picture without changing SuperBtn1Int.
  if (kind > 0) {
    if (auto* input = On<mma::InputScript>(Player1GO)) input->SuperBtn1Int = kind;
  }
  Show(ATTACK_Btn1, true);
  Show(AttackBar_GO, true);
  // The stick goes away and its playing flag drops with it, as these lessons are played by the
  // button alone.
  Show(Joy_Stick_GO, false);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = false;
}

void TutorialScript::ClinchOpener(bool knee) {
  kneeLesson_ = knee;
  // Arms the end of the lesson: EndOf_Clinch_Event_Tutorial acts only while this is up.
  // kneeLesson_ tells it which closing routine to run, so both are set before the button appears.
  clinchLesson_ = true;
  GiveButton(knee ? ClinchImage_Knee : ClinchImage, knee ? 5 : 4);
  // Hides the panel that led here. For the knee lesson that is the one shown by Reset_ClinchEvent,
  // for the first clinch the one shown at the end of dodging.
  Show(knee ? Knee_Clinch_Border_GO : NextEvent_ClinchGO, false);
  TouchMode(false);
  if (auto* health = On<mma::HealthScript>(Player1GO)) health->CountBlocking_Tutorial = true;
  if (auto* contest = On<mma::CornerMiniGame>(MinibarGO)) contest->TutorialBool = true;
}

void TutorialScript::Start_Clinch_Event() {
  Lesson("lesson 7 clinch opened");
  EndDodgeAndBlock();
  ClinchOpener(false);
}

void TutorialScript::Start_Clinch_Event_Activ() {
  Lesson("lesson 8 knee clinch opened");
  ClinchOpener(true);
}

void TutorialScript::PressedClinchBtn() { eng::Log::Info("PRessed"); }

void TutorialScript::FreezeTutorial_Clinch() {
  // Counted at the event and not after the delay, because both the choice of hint and
  // ContinueWithClinch go by this number.
  ++EndOF_CLinch_COutner;
  StartRoutine(ClinchDelay());
}

// The hold's hint: the first hold explains the clinch, the second the knees.
eng::Routine TutorialScript::ClinchDelay() {
  co_await eng::Wait::Seconds(0.25f);
  eng::GameObject* hint = EndOF_CLinch_COutner == 1   ? NextEvent_ClinchGO_Hint
                          : EndOF_CLinch_COutner == 2 ? KNee_CLinch_Hints_GO
                                                      : nullptr;
  // From the third hold on there is nothing to explain: the tap button is made live and time runs
  // on. Such holds come later in the chain, outside the two clinch lessons.
  if (!hint) {
    TapButton(true);
    co_return;
  }
  Show(hint, true);
  // The button is switched off while the hint is up, so taps made during the stop do not count in
  // the contest. ContinueWithClinch turns it on again.
  TapButton(false);
  Freeze();
}

// The counter has not moved since the hint was chosen, so it also tells which one to hide. The bar
// is shown before time resumes, so the contest is visible from its first moment.
void TutorialScript::ContinueWithClinch() {
  if (EndOF_CLinch_COutner == 1) Show(NextEvent_ClinchGO_Hint, false);
  if (EndOF_CLinch_COutner == 2) Show(KNee_CLinch_Hints_GO, false);
  Show(MinibarGO, true);
  Unfreeze();
  TapButton(true);
}

void TutorialScript::EndOf_Clinch_Event_Tutorial() {
  eng::Log::Info("END OF CLINCH EVENT");
  // Only the hold of a clinch lesson ends it; a hold later in the chain changes no lesson.
  if (!clinchLesson_) return;
  // Lowered at once rather than in the routine, so a second end event during the 1.25 s wait does
  // not start another reset.
  clinchLesson_ = false;
  StartRoutine(kneeLesson_ ? Reset_ClinchEvent_Knee() : Reset_ClinchEvent());
}

// What both clinch lessons share at their end; the two routines differ in the panel they show
// next. The attack bar goes too, and GiveButton brings it back when the next lesson opens.
void TutorialScript::ClinchLessonReset() const {
  PoseReset();
  OpponentAI(false);
  OpponentAttacks(false, true);
  CloseInput();
  Show(Block_GO1, false);
  Show(AttackBar_GO, false);
}

eng::Routine TutorialScript::Reset_ClinchEvent() {
  co_await eng::Wait::Seconds(1.25f);
  ClinchLessonReset();
  Show(Knee_Clinch_Border_GO, true);
  Lesson("lesson 7 clinch ended");
}

eng::Routine TutorialScript::Reset_ClinchEvent_Knee() {
  co_await eng::Wait::Seconds(1.25f);
  ClinchLessonReset();
  Show(Next_Event_Ground, true);
  Lesson("lesson 8 knee clinch ended");
}

// ------------------------------------------------------------------------------ lessons 9 and 10

void TutorialScript::Start_Ground_Tackle_Event() {
  Lesson("lesson 9 takedown and ground top opened");
  // Kind 3 stands for the takedown here, next to 4 for the clinch and 5 for the knee clinch.
  GiveButton(Ground_Tackle_Image, 3);
  Show(Next_Event_Ground, false);
  TouchMode(false);
  if (auto* health = On<mma::HealthScript>(Player1GO)) health->CountBlocking_Tutorial = true;
  if (auto* contest = On<mma::CornerMiniGame>(MinibarGO)) contest->TutorialBool = true;
}

void TutorialScript::FreezeTutorial_TakeDown() { StartRoutine(Freeze_Takedown_Hints()); }

eng::Routine TutorialScript::Freeze_Takedown_Hints() {
  co_await eng::Wait::Seconds(0.6f);
  if (auto* c = On<mma::AICombat>(Player2GO)) {
    // The clinch reset left the opponent switched off, so its combat part is woken for the ground.
    // The ground flag is raised before the component is enabled, so it does not run a frame as if
    // standing.
    c->GroundBool2 = true;
    c->SetEnabled(true);
  }
  Show(TakeDownHints_GO, true);
  TapButton(false);
  Freeze();
}

// Undoes the takedown hint in reverse: panel, time, then the tap button that Freeze_Takedown_Hints
// had switched off.
void TutorialScript::ContinueWithGround() {
  Show(TakeDownHints_GO, false);
  Unfreeze();
  TapButton(true);
}

void TutorialScript::FreezeTutorial_Ground_PunchesHints() { StartRoutine(FreezeGround()); }

eng::Routine TutorialScript::FreezeGround() {
  co_await eng::Wait::Seconds(0.65f);
  ++GroundCounter;
  // The first call belongs to the lesson on top and the later ones to the lesson from below.
  // Continue_Bottom_Ground reads the same counter, so an extra call here would move both on to the
  // second case.
  Show(GroundCounter == 1 ? GroundHints_GO : Ground_Bottom_Hints, true);
  Freeze();
}

// The checklist of ground moves appears only now, after its hint has been read. The tap button
// needs no switching, since FreezeGround left it as it was.
void TutorialScript::ContinueWithGround_Punches() {
  Show(GroundHints_GO, false);
  Unfreeze();
  Show(GroundGrp, true);
}

void TutorialScript::Continue_Bottom_Ground() {
  Show(Ground_Bottom_Hints, false);
  Unfreeze();
  // The clinch buttons from below light up only as the computer fighter takes ground blows, which
  // it does not while it is on top: the lesson lights the first one itself.
  if (GroundCounter > 1) {
    if (auto* health = On<mma::HealthScript>(Player2GO)) {
      // Sets the charge one short of the interval just before GroundCharge is called: an interval
      // of 5 stores 4. The max keeps an interval of 0 from storing -1.
      health->SuperGroundAttacks = std::max(0, health->GroundPunchIntervall2 - 1);
      health->GroundCharge();
    }
  }
}

void TutorialScript::PressedHammer() { StartRoutine(Freeze_Tackle_CLinchAI()); }

// Counted from the press, the check turns green at 1 s, the opponent's hold starts at 1.2 s and
// its hint stops time at 1.5 s. The pauses let the blow land before the check and the hold begin
// before the hint.
eng::Routine TutorialScript::Freeze_Tackle_CLinchAI() {
  co_await eng::Wait::Seconds(1);
  Green(Hammer_GO);
  Feedback();
  co_await eng::Wait::Seconds(0.2f);
  // Once the player has gone for the submission, the opponent's own hold must not interrupt it.
  if (!Submission_Bool) {
    TapButton(false);
    if (auto* ground = On<mma::Tackle>(Player2GO)) ground->Submission2(0);
  }
  co_await eng::Wait::Seconds(0.3f);
  // Asked again because the submission may have been pressed during the last 0.3 s, and its hint
  // must not then compete with this one.
  if (!Submission_Bool) {
    Show(AI_Tackled_Event_GO, true);
    Freeze();
  }
}

// The button was switched off before the opponent's hold began, so it has to be turned on here for
// the player to fight out of it.
void TutorialScript::Continue_Ground_After_Tackle() {
  TapButton(true);
  Show(AI_Tackled_Event_GO, false);
  Unfreeze();
}

void TutorialScript::PressedElbow() { StartRoutine(Show_Elbow()); }

// Waits like the hammer so that the check follows the blow, but sets no flag: the elbow is not
// needed to end the lesson.
eng::Routine TutorialScript::Show_Elbow() {
  co_await eng::Wait::Seconds(1);
  Green(Elbow_GO);
  Feedback();
}

void TutorialScript::PressedSubmission() {
  // Raised at the press with no wait, because a hammer routine already running reads it to decide
  // whether to step aside.
  Submission_Bool = true;
  Green(Susbmission_GO);
  Feedback();
}

void TutorialScript::FreezeSubmissionHints_FUNC() { StartRoutine(FreezeSubmissionHints()); }

// The long wait lets the submission get under way before time stops on its hint.
eng::Routine TutorialScript::FreezeSubmissionHints() {
  co_await eng::Wait::Seconds(3.25f);
  Show(Submission_Hints_GO, true);
  TapButton(false);
  Freeze();
}

void TutorialScript::Continue_WithSubmissions() {
  Show(Submission_Hints_GO, false);
  TapButton(true);
  Unfreeze();
  // The end of the ground top lesson is started here and nowhere else in this class, so it depends
  // on the submission hint being shown and dismissed. Time is running again by then, and the
  // contest has 6.75 s to play out.
  StartRoutine(End_Of_GroundEvent_1());
}

eng::Routine TutorialScript::End_Of_GroundEvent_1() {
  co_await eng::Wait::Seconds(6.75f);
  YouGotIt_Sound();
  Show(GroundGrp, false);
  Show(Start_Ground_Bottom_Event, true);
  PoseReset();
  OpponentAI(false);
  // The second argument now releases the takedowns that the earlier lessons held back, as the next
  // lesson has the opponent take the player down.
  OpponentAttacks(false, false);
  // Clears what Freeze_Takedown_Hints raised, so the opponent starts its next lesson standing.
  if (auto* c = On<mma::AICombat>(Player2GO)) c->GroundBool2 = false;
  CloseInput();
  Show(Block_GO1, false);
  Show(AttackBar_GO, false);
  Lesson("lesson 9 takedown and ground top ended");
}

void TutorialScript::StartGroundBottom_Event() {
  Lesson("lesson 10 ground bottom opened");
  Show(Start_Ground_Bottom_Event, false);
  GiveButton(Ground_Tackle_Image, 0);
  Show(Next_Event_Ground, false);
  TouchMode(false);
  // Only the combat part is enabled, and the previous reset still bars attacks, so the opponent
  // waits without walking or striking until its takedown is started below.
  if (auto* c = On<mma::AICombat>(Player2GO)) c->SetEnabled(true);
  if (auto* contest = On<mma::CornerMiniGame>(MinibarGO)) contest->TutorialBool = true;
  StartRoutine(OpponentTakesDown());
}

// The fight's computer opponent starts no takedown standing, so the lesson's takedown is started
// for it, a moment after the lesson opens.
eng::Routine TutorialScript::OpponentTakesDown() {
  co_await eng::Wait::Seconds(1.5f);
  // Without a controller there is no takedown to start, and the routine ends before it touches the
  // ground component.
  if (!controllerS) co_return;
  controllerS->OpponentTakedown();
  // It goes through as an opponent's takedown does when the player does not stop it.
  co_await eng::Wait::Seconds(0.6f);
  // The contest bar is put away before the ground phase goes on, since this takedown is not to be
  // fought off. The position is corrected last, after ContinueGround has moved the fight on.
  Show(MinibarGO, false);
  if (auto* ground = On<mma::Tackle>(Player2GO)) {
    ground->ContinueGround();
    ground->Correcty_MY_POSITION();
  }
}

void TutorialScript::FreezeGround_bottom_Clinch_Hints() { StartRoutine(FreezeGround_Bottom_Clinch()); }

// The button goes off before the panel and the stop, as with the other contest hints.
// Continue_Ground_Bootm_Clinch reverses all three.
eng::Routine TutorialScript::FreezeGround_Bottom_Clinch() {
  co_await eng::Wait::Seconds(0.65f);
  TapButton(false);
  Show(Free_Ground_Bottom_Clinch_Hints_GO, true);
  Freeze();
}

void TutorialScript::Continue_Ground_Bootm_Clinch() {
  Show(Free_Ground_Bottom_Clinch_Hints_GO, false);
  Unfreeze();
  TapButton(true);
}

void TutorialScript::END_Ground() { StartRoutine(End_Of_GroundEvent()); }

eng::Routine TutorialScript::End_Of_GroundEvent() {
  if (auto* c = On<mma::AICombat>(Player2GO)) c->NoAttacksAIBool2 = true;
  // The opponent is switched off before the wait and again at 1.5, 2 and 2.5 s. The repeats catch
  // a component that something else has enabled in the meantime, which would otherwise carry on
  // fighting behind the next panel.
  OpponentAI(false);
  co_await eng::Wait::Seconds(1.5f);
  OpponentAI(false);
  YouGotIt_Sound();
  Show(GroundGrp, false);
  Show(Start_Specials_GO, true);
  Show(BodyConditionGO, false);
  Show(BodyConditionGO2, false);
  // Done after the wait, so the ground scene is seen to its end before both fighters jump back to
  // their standing places.
  PoseReset();
  OpponentAI(false);
  OpponentAttacks(false, false);
  if (auto* c = On<mma::AICombat>(Player2GO)) c->GroundBool2 = false;
  CloseInput();
  Show(Block_GO1, false);
  Show(AttackBar_GO, false);
  Lesson("lesson 10 ground bottom ended");
  co_await eng::Wait::Seconds(0.5f);
  OpponentAI(false);
  co_await eng::Wait::Seconds(0.5f);
  OpponentAI(false);
}

// ------------------------------------------------------------------------------ lessons 11 and 12

void TutorialScript::Start_Rage_Event() {
  eng::Log::Info("START_RAGE");
  Lesson("lesson 11 rage opened");
  Show(Players_Border_GO, true);
  Show(Start_Specials_GO, false);
  OpponentAI(true);
  OpponentAttacks(true, true);
  // Set before the object is shown, so the component finds it when it starts to run with the
  // object.
  if (auto* rage = On<mma::RandomRage>(Rage_SoundGO)) rage->TutorialBool = true;
  Show(Rage_SoundGO, true);
  // Enabled directly, without TouchMode, because the last ground lesson already wrote the tutorial
  // flags while switching the component off.
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->SetEnabled(true);
  Show(Joy_Stick_GO, true);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = true;
  // A full reset rather than a placement: the stick was hidden through the clinch and ground
  // lessons, and old input must not move the fighter now.
  ResetJoystick();
}

void TutorialScript::Reset_Rage_Event() {
  // Stopped first, so the look-at scripts do not turn the fighters away from the angles written
  // below. Start_Critical enables them again.
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* look = On<mma::LookAtScript>(f)) look->SetEnabled(false);
  }
  eng::Log::Info("END_RAge");
  Show(Critical_GO, true);
  Show(Rage_SoundGO, false);
  // Repeats the animator part of PoseReset by hand, because the fighters go to the marks of the
  // critical lesson and not to their starting places.
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* animator = On<eng::Animator>(f)) animator->Rebind();
  }
  if (auto* animator = On<eng::Animator>(Player1GO)) animator->SetFloat("IdleFloat", 1);
  if (Main_Cam) Main_Cam->transform().SetEulerAngles(StartCamRotation);
  OpponentAI(false);
  OpponentAttacks(false, false);
  CloseInput();
  Show(Block_GO1, false);
  if (Player1GO && CriticalPos1) {
    const eng::Vec3 mark = CriticalPos1->transform().position();
    // Only x and z come from the mark; the height stays the fighter's own. A mark at (2, 5, 3) and
    // a starting height of 0 give (2, 0, 3), so a mark placed above the floor does not lift the
    // fighter.
    Player1GO->transform().SetPosition({mark.x, StartPosPlayer1.y, mark.z});
    // The turn is added to the starting angles, not to the current ones, so it gives the same
    // result however the fighter faced: a starting yaw of 90 becomes 269.
    Player1GO->transform().SetEulerAngles(StartRotationPlayer1 + eng::Vec3(0, 179, 0));
  }
  if (Player2GO && CriticalPos2) {
    const eng::Vec3 mark = CriticalPos2->transform().position();
    Player2GO->transform().SetPosition({mark.x, StartPosPlayer2.y, mark.z});
    Player2GO->transform().SetEulerAngles(StartRotationPlayer2 + eng::Vec3(0, 180.5f, 0));
  }
  // Moves the camera while keeping the starting angles set above. Without a CamPos2 it stays where
  // the last lesson left it.
  if (Main_Cam && CamPos2) Main_Cam->transform().SetPosition(CamPos2->transform().position());
  Lesson("lesson 11 rage ended");
}

void TutorialScript::Start_Critical() {
  Lesson("lesson 12 critical opened");
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* look = On<mma::LookAtScript>(f)) {
      // Turns the fighter in one go before the script takes over, so the lesson opens with the two
      // facing as the script wants instead of swinging round.
      look->InstantRotation();
      look->SetEnabled(true);
    }
  }
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->SetEnabled(true);
  Show(Players_Border_GO, true);
  Show(AttackBar_GO, true);
  for (eng::GameObject* b : {ATTACK_Btn1, ATTACK_Btn2, ATTACK_Btn3, Critical_GO}) Show(b, false);
  Show(BodyPlayer1, true);
  Show(BodyPlayer2, true);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    // Zeroed for both fighters so that chance does not spoil the blow this lesson is about.
    // Nothing in this class restores the earlier values.
    if (auto* input = On<mma::InputScript>(f)) input->BlockChanceF = input->DodgeChance = 0;
  }
  if (auto* c = On<mma::AICombat>(Player2GO)) c->SetEnabled(true);
  if (auto* health = On<mma::HealthScript>(Player2GO)) {
    health->TutorialBool_Critical = false;
    // One short of the maximum, 9 for a maximum of 10, so the lesson does not have to wait for a
    // whole count to build up.
    health->CriticalCounter = static_cast<float>(health->MaxStepsCounter - 1);
    health->TutorialBool = true;
  }
  Show(Joy_Stick_GO, true);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = false;
}

void TutorialScript::CriticalEventEnd2() { StartRoutine(Critical_Delay_End()); }

eng::Routine TutorialScript::Critical_Delay_End() {
  eng::Log::Info("START_RAGE");
  eng::Log::Info("START_RAGE");
  Show(GroundGrp, false);
  Show(Player1GO, false);
  Show(Player2GO, false);
  Show(Main_Cam, true);
  // Stopped before the position and angles are written, or the script could move the camera off
  // them in a later frame.
  if (auto* cam = On<mma::CameraScript>(Main_Cam)) cam->SetEnabled(false);
  if (Main_Cam) {
    Main_Cam->transform().SetPosition(StartCamPos);
    Main_Cam->transform().SetEulerAngles(StartCamRotation);
  }
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->SetEnabled(false);
  if (JoyStick_Off_Check_Quit_GO) JoyStick_Off_Check_Quit_GO->Playing_Bool = false;
  Show(Block_GO1, false);
  Show(AttackBar_GO, false);
  Show(Boost, true);
  // The stick is reset while it is still shown and hidden right after, so it holds no input when
  // it next appears.
  ResetJoystick();
  Show(Joy_Stick_GO, false);
  Lesson("lesson 12 critical ended");
  // Nothing follows this wait, yet it has a use: a co_await is what makes the function a
  // coroutine, and without one the body would have to return a Routine itself.
  co_await eng::Wait::Seconds(0.1f);
}

// ------------------------------------------------------------------------------ closing

void TutorialScript::Start_Coins() {
  // Input is switched off here again, as in END_TUTORIAL, so the closing panels do not rely on the
  // critical lesson having ended in the usual way.
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->SetEnabled(false);
  eng::Log::Info("Start_Coins");
  Lesson("lesson 13 boosts and coins opened");
  Show(Boost, false);
  Show(CoinsGO, true);
}

void TutorialScript::END_TUTORIAL() {
  if (auto* touch = On<mma::TouchScript>(ControllerGO)) touch->SetEnabled(false);
  eng::Log::Info("Start_Coins");
  Show(CoinsGO, false);
  Show(End_TutoriaL_GO, true);
  Lesson("lesson 13 boosts and coins ended");
  // The reward is paid once per stored profile. A repeat pass still gets the closing panel above
  // but leaves here, before the coins panel, the sound and the payment.
  if (eng::Prefs::GetInt(pref::CompletedTutorial) != 0) return;
  Show(Completed_10K_COins_GO, true);
  Cash_Sound();
  eng::Prefs::SetInt(pref::CompletedTutorial, 1);
  // Added to the balance rather than replacing it: 300 silver becomes 2800.
  eng::Prefs::AddInt(pref::Silver, kTutorialSilver);
  Lesson("reward of 2500 silver paid");
}

// The first time the tutorial is left it goes on to the customisation; later passes go home.
void TutorialScript::LoadLevel() {
  // Read before the key is written on the next line. In the other order the answer would always be
  // yes, and the first pass would miss the customisation.
  const bool before = eng::Prefs::GetInt(pref::FirstTimeTutorialEnded) != 0;
  eng::Prefs::SetInt(pref::FirstTimeTutorialEnded, 1);
  const char* next = before ? "MainMenu" : "Customization";
  Lesson(before ? "lesson 14 leaving for the main menu" : "lesson 14 leaving for the customisation");
  gameObject()->world().LoadScene(next);
}
