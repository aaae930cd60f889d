#pragma once
// The player's controls on the fight scene's "Controller" object: punch pairs on the player's
// animator, the guard with its timer and blocked-hit limit, the dodge with its cooldown, the
// ground buttons' availability, both fighters' hit colliders, the clinch-position slide, the fight
// cameras' post-effects and, in development builds, the keyboard.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

class AI_Options;
class TutorialScript;

namespace mma {

class AICombat;
class AIMovement;
class CameraScript;
class CornerMiniGame;
class HealthScript;
class InputScript;
class LookAtScript;
class MidPosition;
class RoundTimer;
class TouchScript;

class Controller : public eng::Component {
  MMA_COMPONENT(Controller)
  AI_Options* optionsS = nullptr;
  eng::Animator* PlayerAnimator = nullptr;
  TouchScript* touchscript = nullptr;
  eng::GameObject* JoyStickGO = nullptr;
  eng::GameObject* allCamsGO = nullptr;
  std::vector<eng::GameObject*> allCams;
  bool NoPunchesKnockedOn = false;
  InputScript* OtherPlayerInputScript = nullptr;
  eng::Animator* OtherPlayerAnimC = nullptr;
  CornerMiniGame* MiniGameBorderScript = nullptr;
  MidPosition* MidPositionScript = nullptr;
  CameraScript* CamScript = nullptr;
  CameraScript* camScript = nullptr;
  std::vector<eng::GameObject*> Player1Collider;
  std::vector<eng::GameObject*> Player2Collider;
  int GroundTakeDown_Counter = 0;
  std::vector<int> TakeDownList;
  bool ClinchPosFixBool = false;
  eng::GameObject* ClinchStayPos = nullptr;
  RoundTimer* roundTimerScript = nullptr;
  bool BlockingUp = false;
  bool DodgeBool = false;
  eng::Image* DodgeBar = nullptr;
  eng::Image* BlockBar = nullptr;
  eng::GameObject* DodgeBarBorderGO = nullptr;
  eng::GameObject* BlockBarBorderGO = nullptr;
  float DodgeTimer = 0;
  float BlockTimer = 0;
  float CD_Timer_Dodge = 0;
  eng::Image* Filling_CD_Block = nullptr;
  eng::Image* Filling_CD_Dodge = nullptr;
  bool YouCanBlockAgain = true;
  bool YouCanDodgeAgain = true;
  eng::Text* DodgeCD_Text = nullptr;
  bool TutorialBool = false;
  float ExtraBlockTime = 0;
  float ExtraTimeDodgeF = 0;
  TutorialScript* totorialS = nullptr;
  eng::GameObject* GroundBtnGO1 = nullptr;
  eng::GameObject* GroundBtnGO2 = nullptr;
  eng::GameObject* GroundBtnGO3 = nullptr;
  eng::Vec3 SmoothV;
  float SmoothF = 0;
  int ExtraBlockCounter = 0;
  float waitABitDodgeF = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Punch commands.
  void TapJabHead();
  void SwipeR();
  void SwipeUP();
  void TapJabBody();
  void SwipeRLow();
  void SwipeDown();

  void BlockUP();
  void StartBlockUP();
  void ResetBlock();
  void DodgeUP();
  void ResetDodge();
  void DodgeActiv();
  void ColliderOff();
  void ColliderON();
  void GetAllCams(float waitTime);
  void ContinueTime();
  void InstantKO();
  void SendInput(int InputInt);
  void SendInput2(int InputInt);
  void Forward();
  void Backward();
  void Up();
  void Down();
  void ForwardEnd();
  void BackwardEnd();
  void UpEnd();
  void DownEnd();

  // Clinch and takedown starts, given their behaviour by the grappling code.
  void GroundTakeDowns();
  void GroundFunction();
  void GroundFunction_ThrowDown();
  void GroundFunction_TripTakedown();
  // The opponent's slam takedown of the player, started from outside (the tutorial's ground-bottom
  // lesson): the computer opponent has no stand-up takedown of its own.
  void OpponentTakedown();
  void ClinchFunction();
  void Clinch_Knee_Kick();

  // The player's fighter's components, found through PlayerAnimator.
  HealthScript* PlayerHealth() const { return playerHealth_; }
  InputScript* PlayerInput() const { return playerInput_; }

 private:
  void PunchPair(const char* leftState, int leftValue, int rightValue, bool clearGuardFirst);
  void DodgeCooldown(float dt);
  void GuardWork(float dt);
  void DodgeWork(float dt);
  void ClinchSlide(float dt);
  void GroundButton(eng::GameObject* button);
  void DevKeysFirst();
  void DevKeysGround();
  void DevKeysGrappling();
  void DevKeysLast();
  void CacheLookups();
  void ActiveDodge();
  void TickTimers(float dt);
  eng::Routine GetAllCamsRoutine(float waitTime);
  // Shared steps of the takedown and clinch starts.
  void TakedownStart(const char* attackerTrigger, const char* defenderTrigger, bool byOpponent = false);
  void ClinchStart(bool knee);
  void GrapplingFlags();
  void FreezeForGrappling();
  void GrapplingPhysics();
  void FaceEachOther(bool resetSmoothing);
  CameraScript* FightCamera() const;

  HealthScript* playerHealth_ = nullptr;
  InputScript* playerInput_ = nullptr;
  LookAtScript* playerLook_ = nullptr;
  HealthScript* otherHealth_ = nullptr;
  AICombat* otherCombat_ = nullptr;
  AIMovement* otherMovement_ = nullptr;
  LookAtScript* otherLook_ = nullptr;
  float activeDodgeLeft_ = -1;
  char cdText_[16] = {};
};

}  // namespace mma
