#pragma once
// The ground game of one fighter (both fighters carry one; AiBool marks the computer's). A landed
// takedown turns the fight into a ground phase with one fighter on top: the top fighter strikes
// (hammer, elbow) or goes for a submission, the bottom one for the ground clinch, and every
// grappling decision is handed to the tap-bar contest. The phase ends either after a delay with a
// full return to standing or at once (knock-out on the ground, round end, decision). Most
// operations are animation events of the takedown, ground-strike and submission clips.
//
// Every delayed step does nothing when it wakes during a corner break: the match director ends a
// ground phase that a round end interrupts itself.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Animator;
class AudioSource;
class CapsuleCollider;
class Rigidbody;
struct AudioClip;
}  // namespace eng

namespace mma {

class AICombat;
class AIMovement;
class CameraScript;
class Controller;
class CornerMiniGame;
class HealthScript;
class InputScript;
class LookAtScript;
class TouchScript;

// Ground heights of the fighters' roots: the rig's root stands on the floor, and a fighter on the
// ground lies 3.7 cm lower.
inline constexpr float kStandingRootHeight = 0.0f;
inline constexpr float kGroundRootHeight = kStandingRootHeight - 0.037f;

// The submission that the entry of a submission list starts: 1 armbar, 2 knee bar, 3 guillotine.
enum class SubmissionKind { None, Armbar, KneeBar, Guillotine };
SubmissionKind SubmissionFromList(int entry);

class Tackle : public eng::Component {
  MMA_COMPONENT(Tackle)

  eng::Animator* Player1AnimC = nullptr;      // this fighter's animator
  eng::Animator* Player2AnimC = nullptr;      // the other fighter's
  eng::GameObject* Player1GO = nullptr;       // the player's fighter (the same in both components)
  eng::GameObject* Player2GO = nullptr;       // the computer's fighter
  bool AiBool = false;                        // this component sits on the computer fighter
  float Player1SpeedF = 0;                    // animation speed of the player's fighter
  float Player2SpeedF = 0;                    // and of the computer's
  eng::GameObject* CornerMiniGame = nullptr;  // the tap-bar contest object
  CameraScript* CamScript = nullptr;
  Controller* ControllerScript = nullptr;
  TouchScript* touchscript = nullptr;
  eng::GameObject* JoyStickGO = nullptr;
  eng::GameObject* AllButtonsGO = nullptr;  // the stand-up action buttons
  eng::GameObject* GroundBarGO = nullptr;   // the ground charge bar of a ground phase
  eng::GameObject* Activ_Ground_Bar = nullptr;
  eng::GameObject* Passiv_Ground_Bar = nullptr;
  eng::GameObject* SuperBunchBtn1 = nullptr;   // top fighter: elbow
  eng::GameObject* SuperBunchBtn2 = nullptr;   // hammer
  eng::GameObject* SuperBunchBtn3 = nullptr;   // submission
  eng::GameObject* SuperPassivBtn1 = nullptr;  // bottom fighter's ground-clinch buttons
  eng::GameObject* SuperPassivBtn2 = nullptr;
  eng::GameObject* SuperPassivBtn3 = nullptr;
  eng::GameObject* TackleFinalPos = nullptr;
  eng::GameObject* EndGroundPosIdleGround = nullptr;
  eng::GameObject* GroundArmbarPos = nullptr;
  eng::GameObject* GuitineStartPos = nullptr;
  eng::GameObject* KneeBar_Start_Pos = nullptr;
  eng::AudioSource* Player1AudioSource = nullptr;
  eng::AudioSource* Player2AudioSource = nullptr;
  const eng::AudioClip* GroundSound = nullptr;
  const eng::AudioClip* GrapSound = nullptr;
  float MultiplyDmgValue = 0;        // damage factor, negative
  float Damage_RegularPunches = 50;  // base damage of a clinch strike
  float DamageValue2 = 0;            // damage of a ground strike, negative
  bool SpecialGroundPunches = false;
  int HammerCounter = 0;
  int ElbowCounter = 0;
  std::vector<int> SubmissionList;  // 1 armbar, 2 knee bar, 3 guillotine, used in turn
  int SubmissionCounter = 0;
  bool Player1_LAY_On_Ground_Bool = false;  // the player lies underneath
  float RotationDelayF = 0;                 // seconds before facing returns after an immediate end
  float DelayTimeF = 0;                     // the delay of the last delayed end
  bool GameOverBool = false;                // the fight is over: the stand-up buttons stay hidden
  bool TutorialBool = false;
  eng::GameObject* TutorialGO = nullptr;

  // Written by the move-set loader and the opponent scaling; the ground game applies DamageValue2.
  float Damage_LeftElbow = 0;
  float Damage_RightElbow = 0;
  float Damage_LeftGroundHammer = 0;
  float Damage_RightGroundHammer = 0;
  std::vector<float> TakeDownDamageF{0, 0, 0};

  // Takedown landing and contest.
  void ActivateGroundLogic();
  void RejectTacle();
  void ContinueGround();
  void ContinueGroundDelay();
  // Ground strikes and specials.
  void Player1GroundAttack(int PassivInt);
  void HammerSlamGroundF();
  void ElbowGround();
  void EndGroundPunch();
  void EndRegularAttack();
  void PlayGroundSound();
  void PlayGrapSound();
  // Submissions, from on top.
  void RandomSubmission();
  void Submission1();
  void Submission4();
  void Submission5();
  void Submission3();
  void SubmissionEndOF();
  // The ground clinch, from underneath (buttons 1 to 3; 0 from the computer and the tutorial).
  void Submission2(int BtnInt);
  // Ends of the ground phase.
  void GetOutOfGround_FromTop();
  void EndGroundDelay(float DelayT);
  void EndGround();
  void DeactivateGround();
  // Helpers of the clips.
  void Correcty_MY_POSITION();
  void ContinueGroundIdle();
  void CorrectyMyPosB();
  void StartFirstCorrectioN();
  void ActivateRest();
  void ActivateColliders();
  void ActivatePhyisics();
  void DelayShoBorder();
  void ExtraDelayEndGround();
  void MoreIntensityBlock();
  void LessIntensityBlock();
  // Events of the clips without an effect.
  void SendHealthScriptPassiv();
  void RegularAttacks();
  void CheckDamageValue();
  void TakeDownDamage(int kind);
  void FixTacklePosition();
  void EndOFGroundSpecial();

 private:
  eng::Routine ContinueGroundDelayF();
  eng::Routine DelayCamGround();
  eng::Routine DelayShowGroundBorder();
  eng::Routine StartCornerMiniGameWithDelay(float seconds);
  eng::Routine GetOutDelay();
  eng::Routine DelayGroundEnd(float seconds);
  eng::Routine ExtraDelay();
  eng::Routine RotationDelay();
  eng::Routine delayCorrect();

  void Resolve();
  eng::GameObject* Self() const { return gameObject(); }
  eng::GameObject* Other() const { return AiBool ? Player1GO : Player2GO; }
  eng::Animator* PlayerAnimator() const { return AiBool ? Player2AnimC : Player1AnimC; }
  eng::Animator* ComputerAnimator() const { return AiBool ? Player1AnimC : Player2AnimC; }
  mma::CornerMiniGame* Contest() const;
  Tackle* OtherTackle() const;
  AICombat* Computer() const;
  void BothSpeeds(float speed) const;
  void RestoreSpeeds() const;
  void BothInt(const char* name, int value) const;
  void BothBool(const char* name, bool value) const;
  void BothLayerWeight(int layer, float weight) const;
  void RebindBoth() const;
  void CameraGroundFlags(bool ground) const;
  void CapsulesSolid(bool solid) const;
  void GroundPose() const;
  void StandingPhysics() const;
  void Facing(bool on) const;
  void StartSubmission(int eventInt, const char* attacker, const char* defender, bool CameraScript::*camFlag,
                       bool mma::CornerMiniGame::*contestFlag, eng::GameObject* mark, bool markRotation);
  void LogGround(const char* text) const;
};

}  // namespace mma
