#pragma once
// The in-ring tutorial: a chain of lessons over a live fight in tutorial mode. Each lesson opens
// from its panel's control, gives the player only that lesson's controls, ticks its checks as the
// fight components report what the player did, and ends with a timed routine that puts both
// fighters and the camera back and shows the next panel. Hints freeze the fight (time scale 0)
// until their continue control; every wait runs on scaled time, so nothing advances under a hint.
//
// Order of the chain: welcome (small steps), big steps, punches, specials, blocking, dodging,
// clinch, knee clinch, takedown and ground top, ground bottom, rage, critical, coins, leaving.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace eng {
struct AudioClip;
struct Sprite;
}  // namespace eng

namespace mma {
class Controller;
}

class JoyStickShow;
class Tutorial_Send;

class TutorialScript : public eng::Component {
  MMA_COMPONENT(TutorialScript)
  // Links.
  Tutorial_Send* tutorialS = nullptr;
  JoyStickShow* JoyStick_Off_Check_Quit_GO = nullptr;
  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;
  eng::GameObject* ControllerGO = nullptr;
  eng::GameObject* Main_Cam = nullptr;
  eng::GameObject* SoundGO = nullptr;
  eng::GameObject* MinibarGO = nullptr;
  mma::Controller* controllerS = nullptr;
  eng::GameObject* MiniBarBtnGO = nullptr;
  // Start state, recorded when the tutorial starts.
  eng::Vec3 StartPosPlayer1, StartPosPlayer2, StartRotationPlayer1, StartRotationPlayer2, StartCamPos, StartCamRotation;
  // Voice clips.
  const eng::AudioClip* YouGotIt = nullptr;
  const eng::AudioClip* Yess = nullptr;
  const eng::AudioClip* YouGotI2 = nullptr;
  const eng::AudioClip* CashSound = nullptr;
  // Small steps.
  eng::GameObject* WalkForwardGO = nullptr;
  eng::GameObject* WalkBackwardGO = nullptr;
  eng::GameObject* WalkLeftGO = nullptr;
  eng::GameObject* WalkRightGO = nullptr;
  eng::GameObject* WalkingGrpGO = nullptr;
  bool ForwardBool = false, BackwardBool = false, LEftBool = false, RightBool = false;
  // Big steps.
  eng::GameObject* WalkForwardGO_BIG = nullptr;
  eng::GameObject* WalkBackwardGO_BIG = nullptr;
  eng::GameObject* WalkLeftGO_BIG = nullptr;
  eng::GameObject* WalkRightGO_BIG = nullptr;
  eng::GameObject* WalkingGrpGO_BIG = nullptr;
  bool ForwardBool_BIG = false, BackwardBool_BIG = false, LEftBool_BIG = false, RightBool_BIG = false;
  // Punches.
  eng::GameObject* Jabs_GO = nullptr;
  eng::GameObject* Hook_GO = nullptr;
  eng::GameObject* Uppercut_GO = nullptr;
  eng::GameObject* BodyPunches_Bool = nullptr;  // an object, as the game names it
  eng::GameObject* All_PUnches_GrpGO = nullptr;
  bool Jab_Bool = false, Hook_Bool = false, UpperCut_Bool = false, BodyPuncches_Bool = false;
  // Special moves.
  bool Super_Punch_Bool = false, Super_Kick_Bool = false;
  eng::GameObject* Special_Move_GRP = nullptr;
  eng::GameObject* Special_Move_GO1 = nullptr;
  eng::GameObject* Special_Move_GO2 = nullptr;
  // Blocking.
  int BlockCounterInt = 0;
  eng::GameObject* Block_GO1 = nullptr;
  eng::GameObject* BLock_Text = nullptr;
  bool Send_Block_Event_Once = false;
  // Ground.
  eng::GameObject* GroundGrp = nullptr;
  eng::GameObject* Hammer_GO = nullptr;
  eng::GameObject* Elbow_GO = nullptr;
  eng::GameObject* Susbmission_GO = nullptr;
  bool Submission_Bool = false;
  // Lesson panels.
  eng::GameObject* Welcome_Border = nullptr;
  eng::GameObject* Session1_Border_GO_2 = nullptr;
  eng::GameObject* Session1_Border_GO_3 = nullptr;
  eng::GameObject* Next_Event_Moves_GO = nullptr;
  eng::GameObject* Next_Event_Block_GO = nullptr;
  eng::GameObject* NextEventDogeGO = nullptr;
  eng::GameObject* NextEvent_ClinchGO = nullptr;
  eng::GameObject* Next_Event_Ground = nullptr;
  eng::GameObject* Knee_Clinch_Border_GO = nullptr;
  eng::GameObject* Start_Ground_Bottom_Event = nullptr;
  eng::GameObject* Start_Specials_GO = nullptr;
  eng::GameObject* Critical_GO = nullptr;
  eng::GameObject* Boost = nullptr;
  eng::GameObject* CoinsGO = nullptr;
  eng::GameObject* End_TutoriaL_GO = nullptr;
  eng::GameObject* Completed_10K_COins_GO = nullptr;
  // Hint panels.
  eng::GameObject* NextEvent_ClinchGO_Hint = nullptr;
  eng::GameObject* KNee_CLinch_Hints_GO = nullptr;
  eng::GameObject* TakeDownHints_GO = nullptr;
  eng::GameObject* Ground_Bottom_Hints = nullptr;
  eng::GameObject* Free_Ground_Bottom_Clinch_Hints_GO = nullptr;
  eng::GameObject* GroundHints_GO = nullptr;
  eng::GameObject* Submission_Hints_GO = nullptr;
  eng::GameObject* AI_Tackled_Event_GO = nullptr;
  // Fight interface.
  eng::GameObject* Joy_Stick_GO = nullptr;
  eng::GameObject* Players_Border_GO = nullptr;
  eng::GameObject* AttackBar_GO = nullptr;
  eng::GameObject* DodgeBtnGO = nullptr;
  eng::GameObject* BlockBtnGO = nullptr;
  eng::GameObject* ATTACK_Btn1 = nullptr;
  eng::GameObject* ATTACK_Btn2 = nullptr;
  eng::GameObject* ATTACK_Btn3 = nullptr;
  eng::GameObject* BodyConditionGO = nullptr;
  eng::GameObject* BodyConditionGO2 = nullptr;
  eng::GameObject* Rage_SoundGO = nullptr;
  eng::GameObject* BodyPlayer1 = nullptr;
  eng::GameObject* BodyPlayer2 = nullptr;
  // Sprites of the first attack button.
  const eng::Sprite* ClinchImage = nullptr;
  const eng::Sprite* ClinchImage_Knee = nullptr;
  const eng::Sprite* Ground_Tackle_Image = nullptr;
  // Counters and flags.
  bool IfEventReady = false;
  int EndOF_CLinch_COutner = 0;
  int GroundCounter = 0;
  // Marks of the critical lesson.
  eng::GameObject* CriticalPos1 = nullptr;
  eng::GameObject* CriticalPos2 = nullptr;
  eng::GameObject* CamPos2 = nullptr;

  void Start() override;
  void Update() override;

  // Checks.
  void RecieveResult_Moevemnt_Forward_1();
  void RecieveResult_Moevemnt_Backward_1();
  void RecieveResult_Moevemnt_Left_1();
  void RecieveResult_Moevemnt_Right_1();
  void RecieveResult_Moevemnt_Forward_1_BIG();
  void RecieveResult_Moevemnt_Backward_1_BIG();
  void RecieveResult_Moevemnt_Left_1_BIG();
  void RecieveResult_Moevemnt_Right_1_BIG();
  void Tutorial_Jab();
  void TutorialHooks();
  void Tutorial_UpperCut();
  void TutorialBodyPunches();
  void PressedSuperPunch();
  void PressedSuperKick1();

  // Hooks of the fight components.
  void RecievesBlocks();
  void SendEndOfDodingEvent();
  void FreezeTutorial_Clinch();
  void EndOf_Clinch_Event_Tutorial();
  void FreezeTutorial_TakeDown();
  void FreezeTutorial_Ground_PunchesHints();
  void FreezeGround_bottom_Clinch_Hints();
  void END_Ground();
  void Reset_Rage_Event();
  void CriticalEventEnd2();

  // Lesson openers and finishing operations.
  void Start_Walking_Event();  // the welcome panel's control: lesson 1 in small-step mode
  void Session_Movment_1();
  void Session_Movment_2();
  void Session_Movment_3();
  void Session_Movment_4();
  void Start_Punching_Event();
  void Session_Punches_Done();
  void Start_Super_Moves();
  void Super_Moves_Done();
  void Start_Blocking_Event();
  void Blocking_Done();
  void Start_Dodgeing_Event();
  void EndDodgingEvent();
  void Start_Clinch_Event();
  void Start_Clinch_Event_Activ();
  void Start_Ground_Tackle_Event();
  void StartGroundBottom_Event();
  void Start_Rage_Event();
  void Start_Critical();
  void PressedClinchBtn();

  // Ground-lesson controls.
  void PressedHammer();
  void PressedElbow();
  void PressedSubmission();
  void FreezeSubmissionHints_FUNC();

  // Hint continue operations.
  void ContinueWithClinch();
  void ContinueWithGround();
  void ContinueWithGround_Punches();
  void Continue_Bottom_Ground();
  void Continue_Ground_Bootm_Clinch();
  void Continue_WithSubmissions();
  void Continue_Ground_After_Tackle();

  // Closing.
  void Start_Coins();
  void END_TUTORIAL();
  void LoadLevel();

  // Voices.
  void YouGotIt_Sound();
  void Yess_Sound();
  void YouGotIt_Sound2();
  void Cash_Sound();

  void FakeFuncPunches();

 private:
  void Tick(bool& flag, eng::GameObject* check, void (TutorialScript::*completion)());
  void SmallStepsDone();
  void BigStepsDone();
  void PunchesDone();
  void SpecialsDone();
  void Green(eng::GameObject* check) const;
  void Feedback() const;
  void Voice(const eng::AudioClip* clip) const;
  void PoseReset() const;
  void OpenStandUp() const;
  void CloseInput() const;
  void Reposition() const;
  void ResetJoystick() const;
  void OpponentAI(bool on) const;
  void OpponentAttacks(bool on, bool holdTakedowns) const;
  void EndDodgeAndBlock() const;
  void TapButton(bool on) const;
  void TouchMode(bool enable) const;
  void GiveButton(const eng::Sprite* sprite, int kind);
  void ClinchOpener(bool knee);
  void WriteBlockText() const;
  void ClinchLessonReset() const;
  void Freeze() const;
  void Unfreeze() const;

  eng::Routine Reset_With_Delay_Movment1();
  eng::Routine Reset_With_Delay_Movment2();
  eng::Routine Reset_With_Delay_Punches();
  eng::Routine Reset_Super_Moves();
  eng::Routine Reset_Blocking_Event();
  eng::Routine EndDodgeDelay();
  eng::Routine Reset_ClinchEvent();
  eng::Routine Reset_ClinchEvent_Knee();
  eng::Routine End_Of_GroundEvent_1();
  eng::Routine End_Of_GroundEvent();
  eng::Routine Critical_Delay_End();
  eng::Routine Freeze_Takedown_Hints();
  eng::Routine FreezeGround();
  eng::Routine FreezeGround_Bottom_Clinch();
  eng::Routine FreezeSubmissionHints();
  eng::Routine Freeze_Tackle_CLinchAI();
  eng::Routine Show_Elbow();
  eng::Routine ClinchDelay();
  eng::Routine OpponentTakesDown();

  bool clinchLesson_ = false;  // a clinch lesson is waiting for the end of its hold
  bool kneeLesson_ = false;    // that lesson is the knee clinch
};
