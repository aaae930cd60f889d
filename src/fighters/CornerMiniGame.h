#pragma once
// The tap-bar contest on the bar object: every grappling moment and the player's getting up are
// decided by it. The player fills a vertical bar by tapping while it shrinks at fixed intervals; a
// full bar gives the player's outcome, the end of the contest's time limit the other one. Each
// contest kind has its own flag, shrink strength and outcomes; several may be flagged at once and
// are then handled one after the other in the same bar. The object is shown while a contest runs.
#include "platform/Component.h"

namespace eng {
class Animator;
class Image;
class RectTransform;
}  // namespace eng

class TutorialScript;

namespace mma {

class CameraScript;
class HealthScript;
class LookAtScript;
class Tackle;

// One shrink step: the fill loses its share `hardTime × strength × factor / intervallGet`, never
// going below 0 (a negative strength makes it grow).
float ShrinkStep(float currentSize, float hardTime, float strength, float factor, float intervallGet);
// The clinch strengths in turn: old + 1, back to 2 when that reaches 5 (3, 4, 2, 3, ...).
int NextClinchStrength(int old);
// The offline strength of the ground clinch on the player's side: old - 1, back to 4 at 0 or less.
int NextOnGroundStrengthOffline(int old);

class CornerMiniGame : public eng::Component {
  MMA_COMPONENT(CornerMiniGame)
  eng::GameObject* TutorialGO = nullptr;
  eng::GameObject* GroundButtons = nullptr;
  float IntervallGet = 12;  // taps that fill an empty bar without shrinking
  float Interval = 0.3f;    // seconds between two shrink steps
  eng::Image* ProgressBarImg = nullptr;
  float MaxSizeF = 0;
  float SizeMultiplicator = 0;
  float timer = 0;
  float HardTime = 0.8f;
  float CurrentSize = 0;
  eng::GameObject* Player_1 = nullptr;
  eng::GameObject* Player_2 = nullptr;
  float RegenPowerClinch_AI = 0;
  float Regend_Max_Life = 0;
  bool TutorialBool = false;
  bool Multiplayerbool = false;
  float ExtraRegenClinch = 0;
  float ExtraRegenClinch_Player2 = 0;
  bool GettingUpGroundBool = false;
  float EventTimer = 0;
  float CompleteEventTime = 2.5f;
  bool Player1_DMG_MiniGame = false;
  int Player1DmgMiniGame_Counter = 1;
  bool Player2_DMG_MiniGame = false;
  float MaxHealth_Player1 = 0;
  float MaxHealth_Player2 = 0;
  float Damage_Tick_Player1 = 0;
  float Damage_Tick_Player2 = 0;
  CameraScript* MainCamScript = nullptr;
  bool ArmBarBool = false;
  bool KneeBarBool = false;
  bool GuitineBool = false;
  float ArmbarDmg_P1 = 0;
  float KneeBarDmg_P1 = 0;
  float GuitineDmg_P1 = 0;
  float ArmbarDmg_P2 = 0;
  float KneeBarDmg_P2 = 0;
  float GuitineDmg_P2 = 0;
  int I_TackledownCounter = 0;
  bool Clich_Stay_Event = false;
  int ClinchInt_Player_Clinch_Attacker = 2;
  bool Player1_Started_Clinch = false;
  float ExtraClinchTimeF = 0;
  float ExtraClinchTimeF_player2 = 0;
  float GettingUpStrength = 0;
  bool CalcOnceIt = false;
  int GroundCounterStrenghtOfAI = 0;
  bool AI_TackleDownBool = false;
  bool PlayerTackleDown = false;
  bool PlayerGetTackledContinue = false;
  int PlayerGetTackledContinue_Counter = 0;
  bool PlayerPlayer_On_Ground = false;
  int Player_On_Ground_Counter = 4;
  int AI_TackleStrength = 1;
  int SubmissionEventInt = 0;

  void Awake() override;
  void FixedUpdate() override;

  void ButtonPushEnergy();
  void StartMiniGameTackleDown();
  // True when the player started the clinch.
  void StartStay_Clinch_Attacker(bool Player_Attacker);
  void StartMiniGameGettingUpPlayer1();
  void StartMiniGameDMG_Player1();
  void StartMiniGameDMG_Player2();
  void StartContinueMiniGame();
  void StartContinueMiniGame_Player_On_Ground();
  void AI_TackleDown();
  void ResetMiniBarAll();
  // The round-end bell parts a clinch still running: it ends as its time running out would, and
  // the bar is hidden. Nothing else running is touched.
  void EndClinchAtTheBell();

  // The bar's drawn height.
  float BarHeight() const;

 private:
  void ResolveRefs();
  void Prepare();
  void CommonReset();
  // What tells the two fighters' submission mini-games apart: who runs it, whose extra time, the
  // victim's damage tick and the attacker's damage per hold.
  struct DamageSide {
    bool CornerMiniGame::*running;
    float CornerMiniGame::*extraTime;
    float CornerMiniGame::*victimTick;
    float CornerMiniGame::*armBar;
    float CornerMiniGame::*kneeBar;
    float CornerMiniGame::*guillotine;
    bool countsPlayer1Presses;  // the player's game starts its press counter at 4
  };
  void StartDamageMiniGame(const DamageSide& side);
  void SetBarHeight(float height);
  void Hide();
  bool BarFull() const { return BarHeight() >= MaxSizeF; }
  void ShrinkStepAll();
  void FillingTapOutcomes();
  void FullAtStepOutcomes();
  void TimeOutOutcomes();
  void OpponentClinchRegen();
  void EndClinch();
  void SubmissionEnd();
  void SubmissionInt(int value) const;
  void RejectTackle(bool value) const;
  void LookTimers(float value) const;
  void CamShakeLoop(bool on) const;
  void CamGround(bool on) const;
  void PlayerColliderOff() const;
  void TutorialClinchEnd() const;
  int OnlineDraw() const;

  eng::RectTransform* barRect_ = nullptr;
  HealthScript* health1_ = nullptr;
  HealthScript* health2_ = nullptr;
  Tackle* tackle1_ = nullptr;
  Tackle* tackle2_ = nullptr;
  LookAtScript* look1_ = nullptr;
  LookAtScript* look2_ = nullptr;
  eng::Animator* anim1_ = nullptr;
  eng::Animator* anim2_ = nullptr;
  ::TutorialScript* tutorial_ = nullptr;
  bool prepared_ = false;
};

}  // namespace mma
