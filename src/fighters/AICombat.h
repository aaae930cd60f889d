#pragma once
// The computer opponent's fighting mind. Every frame it keeps or drops its guard, strikes by range
// on its attack timer, follows up with short timed combinations, rations its specials, starts
// clinches and acts on the ground. It drives its own animator with the parameters the player's
// controls use ("Attack", "BlockUp", the dodge triggers, "SubmissionInt"), so the attack clips,
// hit detection and damage work the same for both fighters. The fight set-up writes the difficulty
// knobs before the first bell; the rules are the same for every opponent.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Animator;
}

namespace mma {

class AIMovement;
class CameraScript;
class Controller;
class CornerMiniGame;
class HealthScript;
class InputScript;
class LookAtScript;
class MidPosition;
class Sounds;
class Tackle;
class TouchScript;

// The six basic strikes and the three follow-up combinations, as the choosers name them.
enum class AIStrike { None, TapJabHead, SwipeR, SwipeUP, TapJabBody, SwipeRLow, SwipeDown };
enum class AIFollowUp { None, DoubleAttackAI, DoubleAttackAI2, DoubleAttackAI3 };
enum class AISpecial { Punch, Combination };

// One row of a chooser table.
struct AIChoice {
  bool handled = false;
  bool specialFirst = false;  // a due special combination or punch replaces the strike
  AIStrike strike = AIStrike::None;
  AIFollowUp followUp = AIFollowUp::None;
};

// The close-range table (choice values 1 to 20) and the mid-range table (1 to 9).
AIChoice CloseRangeChoice(int value);
AIChoice MidRangeChoice(int value);
// ⌊r / 1000⌋ for r drawn from lo to hi inclusive: the ends are about half as likely as the rest.
int DrawChoiceValue(int lo, int hi);
// Whether the n-th special of the fight (n = specials thrown so far) must wait: fewer than 5 × n
// landed hits. `landed` is landed punches plus landed special or combination hits.
bool SpecialRationed(int landed, int specialsThrown);
// Whether a clinch draw (0..9999) wins for a ground percentage: below 4500 and its hundreds below it.
bool ClinchDrawWins(int draw, float randomGroundF);
const char* AIStrikeName(AIStrike strike);
const char* AIFollowUpName(AIFollowUp followUp);

class AICombat : public eng::Component {
  MMA_COMPONENT(AICombat)
  // Scene references.
  eng::Animator* AI_Animator = nullptr;
  eng::Animator* Player1Animator = nullptr;
  mma::AIMovement* AIMovement = nullptr;
  TouchScript* touchscript = nullptr;
  eng::GameObject* JoyStickGO = nullptr;
  CameraScript* CamScript = nullptr;
  Controller* ControllerPlayer1 = nullptr;
  MidPosition* MidPositionScript = nullptr;
  CornerMiniGame* MiniGameBorderScript = nullptr;
  eng::GameObject* ClinchStayPos = nullptr;
  LookAtScript* playerLookAtScript = nullptr;

  // Looked up when the component starts.
  InputScript* AI_Inputscript = nullptr;
  Tackle* TackleScript = nullptr;
  HealthScript* AI_HealthScript = nullptr;
  LookAtScript* AI_LoockAtScript = nullptr;
  HealthScript* player1HealthScript = nullptr;

  // Difficulty knobs, written by the fight set-up.
  float Blockchance = 0;    // percent, per strike of the player
  float MoreAgressivF = 0;  // seconds taken off every attack interval
  bool noCounterAttacks = false;
  bool notSoSmart = false;
  bool MultiplayerBool = false;
  float RandomGroundF = 0;   // percent per clinch draw, capped at 45 by the draw
  int GroundFighterInt = 0;  // clinches per fight from the clinch check
  int neededSpecialPunches = 0;
  std::vector<int> SuperPunchesF;
  std::vector<int> SuperKicksF;
  bool TutorialBool = false;
  std::vector<int> TakeDownList;
  float Player1SpeedF = 0;
  float Player2SpeedF = 0;

  // Flags and counters written by other fight components.
  bool NoEventBool = false;
  bool NoAttacksAIBool2 = false;
  bool GroundBool2 = false;
  bool AI_IsON_TOP_Ground_Bool = false;
  bool DeactivateGroundForNow = false;
  bool NotCloseToTheEndOfTheRound = false;
  int NoTMoreThenOneClinchEvent2 = 0;
  int superHitCounter = 0;
  int superComboCounter = 0;
  int SpecialAttackPunches = 0;
  // Cleared by the round end with the clinch counter; nothing here reads them.
  int NO_Clinch_Counter2 = 0;
  int NotMoreThenTwoGround = 0;
  int notmorenow = 0;

  // Own state.
  int RandomAttack = 0;
  int RandomDoubleAttack = 0;
  float AttackTimer = 0;
  float BlockTimer = 0;
  float canBlockAgainF = 0;
  float GroundTimerF = 0;
  // The low-stamina defence arms when a close attack is refused for stamina while this exceeds 2;
  // it runs with the attack timer, so the defence can arm again 2 s after it last armed.
  float Blow20StaminaTimer = 2.5f;
  bool CanBlockAgain = false;
  bool LastPunchLeftBool = false;
  bool NoMoreAttack = false;
  int SuperPunchesCounter = 0;
  int SuperKicksCounter = 0;
  int SuperPunchesCounter2 = 0;
  int counterinty = 0;
  int Submission_ON_TopCounter = 0;
  int ClinchTwice2 = 0;
  bool gotoncebelow20_Energy = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Attack choosers.
  void CombatAI3();
  void Combat_Multiplayer();
  void CombatAI();
  // Basic strikes.
  void TapJabHead();
  void SwipeR();
  void SwipeUP();
  void TapJabBody();
  void SwipeRLow();
  void SwipeDown();
  // Follow-up combinations, started as routines on this component.
  void DoubleAttackAI();
  void DoubleAttackAI2();
  void DoubleAttackAI3();
  // Specials.
  void RandomSuperHit();
  void RandomSuperKick();
  void RandomSuperSpecial_Multiplayer();
  void RandomSuperCombo_Multiplayer();
  // Answers to the player.
  void CombatAI_Counter2();
  void Better_AICOUNTER();
  void AI_Dodge(int DodgeInt);
  void RandomBlock();
  // Grappling.
  void ClinchFunction();
  void Clinch_Knee_Kick();
  void ON_GroundAI();

  // Guard and ranges as the rules read them.
  bool GuardUp() const;
  float RangeDistance() const;   // the footwork's distance
  float FacingDistance() const;  // the facing component's distance

 private:
  void GuardStep(float dt);
  void OpenStep(float dt);
  void DropGuard(const char* why);
  void GuardBreakAttack();
  void ChooseClose(bool online);
  void Strike(AIStrike strike);
  void StartFollowUp(AIFollowUp followUp);
  void Throw(AIStrike strike, AIFollowUp followUp);
  bool FollowUpGate(bool needsReactionsIdle) const;
  void ClinchStart(bool knee);
  void GroundPauseTest();
  eng::Routine FollowUp(AIFollowUp kind);

  bool Dazed() const;
  bool PlayerDazed() const;
  float Stamina() const;
  float StaminaRatio() const;
  int OwnAttack() const;
  bool InState(int layer, const char* state) const;
  bool PlayerInState(int layer, const char* state) const;
  bool LayerFiveIdle() const;
  int LandedPunches() const;
  int LandedKicks() const;
  int NextSpecial(const std::vector<int>& list, int& cursor);
  // A special punch or combination; offline (rationed) throws are held back until enough hits land.
  void ThrowSpecial(AISpecial kind, bool rationed);

  InputScript* playerInput_ = nullptr;
  Sounds* sounds_ = nullptr;
};

}  // namespace mma
