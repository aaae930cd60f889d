#pragma once
// The attack executor of one fighter. The attack clips call it through animation events: it charges
// stamina, hands the opponent's health component the data of the coming blow, arms the striking
// limb, decides the opponent's dodge, and ends attacks and reactions. It also serves the special
// buttons, the combo state and slow motion.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Animator;
class AudioSource;
class Image;
struct AudioClip;
}  // namespace eng

class Moves;

namespace mma {

class AICombat;
class Controller;
class HealthScript;
class HitScript;
class LookAtScript;

// One row of the attack table.
struct AttackRow {
  int id = 0;
  int move = 0;  // index into MoveList
  enum class Zone { None, Nose, LeftEye, RightEye, LeftBody, RightBody } zone = Zone::None;
  enum class Limb { Left, Right } limb = Limb::Left;
  int reaction = 0;
  bool dodgeable = false;  // arming and reaction skipped after a successful dodge
  float fixedCharge = 0;   // charged before the move's cost (row 4)
  bool fixedKO = false;    // knock-out value 1.5 instead of the move's
};
// The row of an attack id after lowering ids of 201 or more by 100; nullptr when there is none.
const AttackRow* FindAttackRow(int id);
// Ids of 201 or more are lowered by 100 once.
int LowerAttackId(int id);

class InputScript : public eng::Component {
  MMA_COMPONENT(InputScript)
  bool ReducedStaminaCoost_Bool = false;
  std::vector<::Moves*> MoveList;
  int RoundHits = 0;
  eng::GameObject* GroundBtnGO1 = nullptr;
  eng::GameObject* GroundBtnGO2 = nullptr;
  eng::GameObject* GroundBtnGO3 = nullptr;
  HitScript* MyRightHand = nullptr;
  HitScript* MyLeftHand = nullptr;
  HitScript* MyRightLegLow = nullptr;
  HitScript* MyLeftLegLow = nullptr;
  eng::Animator* PlayerAnimator = nullptr;
  float BlockChanceF = 0;
  std::vector<int> HardKickList;
  int TotalBlocks = 0;
  int TotalKicks = 0;
  int TotalPunches = 0;
  int TotalPunchesStarted = 0;
  int TotalKicksStarted = 0;
  const eng::AudioClip* GroundKOSound = nullptr;
  eng::GameObject* KnockDownSoundGO = nullptr;
  float DodgeChance = 0;
  std::vector<float> AttackListDmg2;
  bool NoPunchesKnockedOn = false;
  float SpeedF1 = 0;
  float SpeedF2 = 0;
  eng::GameObject* clinchButton = nullptr;
  const eng::AudioClip* SlowMotionSound = nullptr;
  bool SuccesfullDodge = false;
  bool NotSoMuchDodges = false;
  mma::LookAtScript* LookAtScript = nullptr;
  bool YouCanCounterBool = false;
  bool AI_Bool = false;
  AICombat* AI_CombatScript = nullptr;
  bool Multiplayerbool = false;
  eng::Animator* OtherPlayerAnimC = nullptr;
  bool HittedEnemyBool = false;
  bool NoEventBool = false;
  float IdleTimer = 0;
  bool DummyDodgeActive = false;
  std::vector<eng::Image*> ComboImgs;
  mma::HealthScript* HealthScript = nullptr;
  eng::GameObject* SuperPunchBtn1 = nullptr;
  eng::GameObject* SuperPunchBtn2 = nullptr;
  eng::GameObject* SuperPunchBtn3 = nullptr;
  int SuperPunchAvaibleCounter = 0;
  std::vector<int> SuperPunchesF;
  int SuperPunchCounter = 0;
  Controller* ControllerScript = nullptr;
  int SuperBtn1Counter = 0;
  int SuperBtn1Int = 0;
  int SuperBtn2Int = 0;
  int NoDodgeCounter = 0;
  bool ComboBool = false;
  int ComboCounter = 0;
  int Check_Activ_PunchesInt = 0;
  int Punch_ID1 = 0;
  int Punch_ID2 = 0;
  int Punch_ID3 = 0;
  int SuperKicksAvaibleCounter = 0;
  std::vector<int> SuperKicksF;
  int SuperKicksCounter = 0;
  int Check_Activ_KicksInt = 0;
  int Kick_ID1 = 0;
  int Kick_ID2 = 0;
  int Kick_ID3 = 0;
  const eng::AudioClip* PunchSound1 = nullptr;
  const eng::AudioClip* PunchSound3Body = nullptr;
  const eng::AudioClip* KickSound1 = nullptr;
  const eng::AudioClip* KickSound2 = nullptr;
  const eng::AudioClip* ComboSound = nullptr;
  bool NotBetweenTheRounds = false;
  int NoEnergyCounter = 0;
  bool not2energylost = false;
  bool ComboMissedBool = false;
  int ComboThroughCounter = 0;
  int MyLastAttacKFunction = 0;
  bool FirstComboAttackBool = false;
  int AttackInt_Passiv = 0;
  bool NoPassivOnDodge = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Animation events.
  void AttackFunction(int AttackInt);
  void SendDodge(int DodgeInt);
  void GotHitted2();
  void SlowMotionVoid(int SlowMotionPunch);
  void SlowMotionEnd(int SlowMotionPunch);
  void EndOfAttack2();
  void EndOfHitTrigger();
  void EndOfPassiv();
  void EndOfBlock();
  void EndOFKO();
  void EndingEnd();
  void EndOfEtnry();
  void EndOfMovement();
  void BlockBreaker();
  void HardBreakFalse();
  void CancledDodge();
  void CheckDistance(float neededDistance);
  void KnockDown_SoundF();
  void HeadBlockBool();
  void BodyBlockBool();
  void MultiplayerBlock();
  void YouCanCounter();
  void IdleEnd();
  void CheckGeneration();

  // Scene buttons and other callers.
  void HighKick();
  void DisableClinchButton();
  void SuperBtn1();
  void SuperBtn2();
  void SuperBtn3();
  void TunrOFCombo();
  void ShowComboImg2();
  void ResetInputScript();

  void StaminaCostPunch(float EnergyCost);
  void PassivFunction();
  void SuperPunchesFunc(int btnPressed);
  void SuperHardKicksFunc(int BtnPressed);

  // The opponent's components, found on the object of OtherPlayerAnimC.
  mma::HealthScript* OtherHealth() const { return otherHealth_; }
  InputScript* OtherInput() const { return otherInput_; }

 private:
  // The timed states run on game-time countdowns (no routine frames per blow).
  void NotMoreDodges();
  void DontLooeAgainSoFast();
  void DelayTurnOff();
  void DelayTurnOffMissingCombo();
  void CacheOpponent();
  void DisarmHands(bool reportMiss);
  void HideComboImgs();
  void RefreshSpecialButton(eng::GameObject* button, bool available);
  // What tells the two special buttons apart.
  struct SpecialButton {
    int slot;
    int InputScript::*choice;
    eng::GameObject* InputScript::*groundButton;
    eng::GameObject* Controller::*controllerGroundButton;
    eng::GameObject* InputScript::*button;
    bool holdsOpponentsDodges;  // the second button stops the opponent's dodges, the first this fighter's
    bool countsUses;            // only the first button counts its uses down
  };
  void PressSpecial(const SpecialButton& b);
  float OpponentDistance() const;

  mma::HealthScript* otherHealth_ = nullptr;
  InputScript* otherInput_ = nullptr;
  AICombat* otherCombat_ = nullptr;
  eng::AudioSource* ownSource_ = nullptr;
  float dodgeLockLeft_ = -1, energyLockLeft_ = -1, comboImgsOffLeft_ = -1, missingComboLeft_ = -1;
};

}  // namespace mma
