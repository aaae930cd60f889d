/*
 * Runs the tapping contests of a fight: each tap grows a bar, a periodic step shrinks it, and a
 * full bar or an expired clock settles a takedown, clinch, submission, ground hold or getting up.
 * A start method raises its contest's flag, empties the bar and shows it. The raised flags then
 * choose how strongly the bar shrinks and which outcome branch runs, in ButtonPushEnergy on a tap
 * or in FixedUpdate on a step. Outcomes go out to the fighters' Tackle and HealthScript, the
 * animators, the camera and the tutorial. Strength counters outlive their contest, so earlier
 * results shift the next one's difficulty.
 */
#include "fighters/CornerMiniGame.h"

#include <algorithm>
#include <utility>

#include "fighters/Controller.h"
#include "fighters/CountDown.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/Tackle.h"
#include "match/CameraScript.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "shell/TutorialScript.h"

namespace mma {

// The loss is a share of the current size, so a fuller bar drains faster and an empty one stays
// empty. With hardTime 1, strength 4, factor 0.85 and intervallGet 20 the share is 3.4 / 20 = 17%,
// so 10 becomes 8.3; two taps per step would then level off near 11.8 and never reach 20. Strength
// 0 means no shrinking, which the tutorial relies on, and a zero intervallGet returns the size
// unchanged instead of dividing by it.
float ShrinkStep(float currentSize, float hardTime, float strength, float factor, float intervallGet) {
  if (intervallGet == 0) return currentSize;
  return std::max(0.0f, currentSize - currentSize * hardTime * strength * factor / intervallGet);
}

// Climbs by one and wraps before 5: from 0 the clinches get 1, 2, 3, 4, then 2, 3, 4 again, so
// strength 1 does not come back.
int NextClinchStrength(int old) { return old + 1 >= 5 ? 2 : old + 1; }

// Counts down and wraps to 4 instead of reaching 0: 4, 3, 2, 1, 4. A stored 0, as the tutorial
// leaves behind, also leads to 4.
int NextOnGroundStrengthOffline(int old) { return old - 1 <= 0 ? 4 : old - 1; }

MMA_REGISTER_COMPONENT(CornerMiniGame) {
  b.Field("TutorialGO", &CornerMiniGame::TutorialGO)
      .Field("GroundButtons", &CornerMiniGame::GroundButtons)
      .Field("IntervallGet", &CornerMiniGame::IntervallGet)
      .Field("Interval", &CornerMiniGame::Interval)
      .Field("ProgressBarImg", &CornerMiniGame::ProgressBarImg)
      .Field("MaxSizeF", &CornerMiniGame::MaxSizeF)
      .Field("SizeMultiplicator", &CornerMiniGame::SizeMultiplicator)
      .Field("timer", &CornerMiniGame::timer)
      .Field("HardTime", &CornerMiniGame::HardTime)
      .Field("CurrentSize", &CornerMiniGame::CurrentSize)
      .Field("Player_1", &CornerMiniGame::Player_1)
      .Field("Player_2", &CornerMiniGame::Player_2)
      .Field("RegenPowerClinch_AI", &CornerMiniGame::RegenPowerClinch_AI)
      .Field("Regend_Max_Life", &CornerMiniGame::Regend_Max_Life)
      .Field("TutorialBool", &CornerMiniGame::TutorialBool)
      .Field("Multiplayerbool", &CornerMiniGame::Multiplayerbool)
      .Field("ExtraRegenClinch", &CornerMiniGame::ExtraRegenClinch)
      .Field("ExtraRegenClinch_Player2", &CornerMiniGame::ExtraRegenClinch_Player2)
      .Field("GettingUpGroundBool", &CornerMiniGame::GettingUpGroundBool)
      .Field("EventTimer", &CornerMiniGame::EventTimer)
      .Field("CompleteEventTime", &CornerMiniGame::CompleteEventTime)
      .Field("Player1_DMG_MiniGame", &CornerMiniGame::Player1_DMG_MiniGame)
      .Field("Player1DmgMiniGame_Counter", &CornerMiniGame::Player1DmgMiniGame_Counter)
      .Field("Player2_DMG_MiniGame", &CornerMiniGame::Player2_DMG_MiniGame)
      .Field("MaxHealth_Player1", &CornerMiniGame::MaxHealth_Player1)
      .Field("MaxHealth_Player2", &CornerMiniGame::MaxHealth_Player2)
      .Field("Damage_Tick_Player1", &CornerMiniGame::Damage_Tick_Player1)
      .Field("Damage_Tick_Player2", &CornerMiniGame::Damage_Tick_Player2)
      .Field("MainCamScript", &CornerMiniGame::MainCamScript)
      .Field("ArmBarBool", &CornerMiniGame::ArmBarBool)
      .Field("KneeBarBool", &CornerMiniGame::KneeBarBool)
      .Field("GuitineBool", &CornerMiniGame::GuitineBool)
      .Field("ArmbarDmg_P1", &CornerMiniGame::ArmbarDmg_P1)
      .Field("KneeBarDmg_P1", &CornerMiniGame::KneeBarDmg_P1)
      .Field("GuitineDmg_P1", &CornerMiniGame::GuitineDmg_P1)
      .Field("ArmbarDmg_P2", &CornerMiniGame::ArmbarDmg_P2)
      .Field("KneeBarDmg_P2", &CornerMiniGame::KneeBarDmg_P2)
      .Field("GuitineDmg_P2", &CornerMiniGame::GuitineDmg_P2)
      .Field("I_TackledownCounter", &CornerMiniGame::I_TackledownCounter)
      .Field("Clich_Stay_Event", &CornerMiniGame::Clich_Stay_Event)
      .Field("ClinchInt_Player_Clinch_Attacker", &CornerMiniGame::ClinchInt_Player_Clinch_Attacker)
      .Field("Player1_Started_Clinch", &CornerMiniGame::Player1_Started_Clinch)
      .Field("ExtraClinchTimeF", &CornerMiniGame::ExtraClinchTimeF)
      .Field("ExtraClinchTimeF_player2", &CornerMiniGame::ExtraClinchTimeF_player2)
      .Field("GettingUpStrength", &CornerMiniGame::GettingUpStrength)
      .Field("CalcOnceIt", &CornerMiniGame::CalcOnceIt)
      .Field("GroundCounterStrenghtOfAI", &CornerMiniGame::GroundCounterStrenghtOfAI)
      .Field("AI_TackleDownBool", &CornerMiniGame::AI_TackleDownBool)
      .Field("PlayerTackleDown", &CornerMiniGame::PlayerTackleDown)
      .Field("PlayerGetTackledContinue", &CornerMiniGame::PlayerGetTackledContinue)
      .Field("PlayerGetTackledContinue_Counter", &CornerMiniGame::PlayerGetTackledContinue_Counter)
      .Field("PlayerPlayer_On_Ground", &CornerMiniGame::PlayerPlayer_On_Ground)
      .Field("Player_On_Ground_Counter", &CornerMiniGame::Player_On_Ground_Counter)
      .Field("AI_TackleStrength", &CornerMiniGame::AI_TackleStrength)
      .Field("SubmissionEventInt", &CornerMiniGame::SubmissionEventInt);
  b.Method("ButtonPushEnergy", &CornerMiniGame::ButtonPushEnergy)
      .Method("StartMiniGameTackleDown", &CornerMiniGame::StartMiniGameTackleDown)
      .Method("StartStay_Clinch_Attacker", &CornerMiniGame::StartStay_Clinch_Attacker)
      .Method("StartMiniGameGettingUpPlayer1", &CornerMiniGame::StartMiniGameGettingUpPlayer1)
      .Method("StartMiniGameDMG_Player1", &CornerMiniGame::StartMiniGameDMG_Player1)
      .Method("StartMiniGameDMG_Player2", &CornerMiniGame::StartMiniGameDMG_Player2)
      .Method("StartContinueMiniGame", &CornerMiniGame::StartContinueMiniGame)
      .Method("StartContinueMiniGame_Player_On_Ground", &CornerMiniGame::StartContinueMiniGame_Player_On_Ground)
      .Method("AI_TackleDown", &CornerMiniGame::AI_TackleDown)
      .Method("ResetMiniBarAll", &CornerMiniGame::ResetMiniBarAll);
}

// ---------------------------------------------------------------------------- creation

void CornerMiniGame::ResolveRefs() {
  // The health pointer marks this side as resolved, so the lookups are retried on later calls
  // until a HealthScript is found. The animator HealthScript already holds is preferred; the
  // search through the children is only the fallback.
  if (!health1_ && Player_1) {
    health1_ = Player_1->GetComponent<HealthScript>();
    tackle1_ = Player_1->GetComponent<Tackle>();
    look1_ = Player_1->GetComponent<LookAtScript>();
    anim1_ = health1_ && health1_->PlayerAnimator ? health1_->PlayerAnimator
                                                  : Player_1->GetComponentInChildren<eng::Animator>(true);
  }
  if (!health2_ && Player_2) {
    health2_ = Player_2->GetComponent<HealthScript>();
    tackle2_ = Player_2->GetComponent<Tackle>();
    look2_ = Player_2->GetComponent<LookAtScript>();
    anim2_ = health2_ && health2_->PlayerAnimator ? health2_->PlayerAnimator
                                                  : Player_2->GetComponentInChildren<eng::Animator>(true);
  }
  if (!tutorial_ && TutorialGO) tutorial_ = TutorialGO->GetComponent<::TutorialScript>();
  if (!barRect_ && ProgressBarImg) barRect_ = ProgressBarImg->GetComponent<eng::RectTransform>();
}

// The creation work runs once: at Awake when the bar object starts active, or at the first contest
// start when the scene keeps it hidden until then (showing it must not hide it again).
void CornerMiniGame::Prepare() {
  // Lookups come before the prepared_ check so that a reference missing the first time can still
  // be filled in later. The values derived below are not recomputed then; they keep what the first
  // run gave them.
  ResolveRefs();
  if (prepared_) return;
  prepared_ = true;
  MaxHealth_Player1 = health1_ ? health1_->StartLife : 0.0f;
  MaxHealth_Player2 = health2_ ? health2_->StartLife : 0.0f;
  // Default submission tick, one 150th of the starting life: 300 life gives 2. StartDamageMiniGame
  // replaces it when a hold flag is raised.
  Damage_Tick_Player1 = MaxHealth_Player1 / 150.0f;
  Damage_Tick_Player2 = MaxHealth_Player2 / 150.0f;
  CurrentSize = 0;
  // The full height is measured from the bar as laid out, so this must come before SetBarHeight(0)
  // below; afterwards it would read 0 and leave no scale to draw with.
  if (barRect_) MaxSizeF = barRect_->size().y;
  // Height added per unit of CurrentSize, which makes IntervallGet the number of taps in a full
  // bar when nothing shrinks it: height 200 and IntervallGet 20 give 10 per tap.
  SizeMultiplicator = IntervallGet != 0 ? MaxSizeF / IntervallGet : 0.0f;
  SetBarHeight(0);
  Player1DmgMiniGame_Counter = 1;
}

void CornerMiniGame::Awake() {
  if (prepared_) return;
  Prepare();
  Hide();
}

// ------------------------------------------------------------------------------ helpers

float CornerMiniGame::BarHeight() const { return barRect_ ? barRect_->size().y : 0.0f; }

// Axis 1 is the vertical one, matching the size().y that BarHeight reads back.
void CornerMiniGame::SetBarHeight(float height) {
  if (barRect_) barRect_->SetSizeWithCurrentAnchors(1, height);
}

void CornerMiniGame::Hide() { gameObject()->SetActive(false); }

// Both animators get the same value so the paired animations leave a hold together. The outcomes
// here send 501 when the ground fight continues and 500 when it, a clinch or a submission ends.
void CornerMiniGame::SubmissionInt(int value) const {
  for (eng::Animator* a : {anim1_, anim2_}) {
    if (a) a->SetInteger("SubmissionInt", value);
  }
}

void CornerMiniGame::RejectTackle(bool value) const {
  for (eng::Animator* a : {anim1_, anim2_}) {
    if (a) a->SetBool("RejectTacle", value);
  }
}

void CornerMiniGame::LookTimers(float value) const {
  for (LookAtScript* l : {look1_, look2_}) {
    if (l) l->TimerFloat = value;
  }
}

// The parameter is checked first because the camera's animator may not define it.
void CornerMiniGame::CamShakeLoop(bool on) const {
  if (!MainCamScript) return;
  auto* a = MainCamScript->GetComponent<eng::Animator>();
  if (a && a->HasParameter("CamShakeLoop")) a->SetBool("CamShakeLoop", on);
}

void CornerMiniGame::CamGround(bool on) const {
  if (MainCamScript) MainCamScript->GroundBool = on;
}

void CornerMiniGame::PlayerColliderOff() const {
  InputScript* input = health1_ ? health1_->this_InpustScript : nullptr;
  if (input && input->ControllerScript) input->ControllerScript->ColliderOff();
}

void CornerMiniGame::TutorialClinchEnd() const {
  if (TutorialBool && tutorial_) tutorial_->EndOf_Clinch_Event_Tutorial();
}

// Offline this adds nothing, so the counters that use it move by fixed steps; only a multiplayer
// fight gets a random shift.
int CornerMiniGame::OnlineDraw() const { return Multiplayerbool ? eng::Random::Range(-1, 1) : 0; }

// Shared by the starts: empties the bar, restarts both clocks and shows the object. It also sets
// the default time limit of 2.5, so a start that needs another CompleteEventTime or EventTimer
// must assign it after this call or lose it.
void CornerMiniGame::CommonReset() {
  timer = 0;
  EventTimer = 0;
  CompleteEventTime = 2.5f;
  CurrentSize = 0;
  SetBarHeight(0);
  gameObject()->SetActive(true);
}

// ------------------------------------------------------------------------------- starts

void CornerMiniGame::StartMiniGameTackleDown() {
  // Each start raises the strength by 1 and a timed-out takedown lowers it by 2. After a contest
  // at 4, a win makes the next one 5, while a loss leaves 2 and makes the next one 3.
  Prepare();
  PlayerTackleDown = true;
  ++I_TackledownCounter;
  CommonReset();
  if (TutorialBool) {
    // Postpones the time-out for the lesson: the clock has to climb from -100 past 2.5 before the
    // takedown can be lost.
    EventTimer = -100;
    if (tutorial_) tutorial_->FreezeTutorial_TakeDown();
  }
  FightLog::Line("Contest: takedown, strength %d", I_TackledownCounter);
}

void CornerMiniGame::StartStay_Clinch_Attacker(bool Player_Attacker) {
  Prepare();
  if (TutorialBool && tutorial_) tutorial_->FreezeTutorial_Clinch();
  Regend_Max_Life = 0;
  // The tutorial's strength 0 keeps the bar from shrinking, so every tap counts in full. It also
  // restarts the 1 to 4 climb for a later clinch.
  ClinchInt_Player_Clinch_Attacker = TutorialBool ? 0 : NextClinchStrength(ClinchInt_Player_Clinch_Attacker);
  // Opening healing rate for an opponent who started the clinch. It holds until the player's first
  // tap, when ButtonPushEnergy replaces it with a value taken from the bar.
  RegenPowerClinch_AI = Multiplayerbool ? 0.25f : 1.25f;
  Player1_Started_Clinch = Player_Attacker;
  CamShakeLoop(true);
  Clich_Stay_Event = true;
  CommonReset();
  CompleteEventTime = 3.75f + ExtraClinchTimeF;
  FightLog::Line("Contest: clinch by %s, strength %d", Player_Attacker ? "Player1" : "Player2",
                 ClinchInt_Player_Clinch_Attacker);
}

void CornerMiniGame::StartMiniGameGettingUpPlayer1() {
  Prepare();
  CommonReset();
  // Adds up over the fight, as no code here lowers it again. Starting from 0 with KO_Counter at 1,
  // 2 and 3, the strengths are 1.5, 3 and 8.5, so later knockdowns are much harder to rise from.
  GettingUpStrength += 1.5f;
  if (health1_ && health1_->KO_Counter >= 3) GettingUpStrength += 4;
  GettingUpGroundBool = true;
  CompleteEventTime = 10;
  FightLog::Line("Contest: getting up, strength %.1f", GettingUpStrength);
}

void CornerMiniGame::StartMiniGameDMG_Player1() {
  // Player 1 holds the submission: the tick written is Player 2's, the damage values are Player
  // 1's, and the last argument turns on the tap contest's own shrink strength.
  StartDamageMiniGame({&CornerMiniGame::Player1_DMG_MiniGame, &CornerMiniGame::ExtraClinchTimeF,
                       &CornerMiniGame::Damage_Tick_Player2, &CornerMiniGame::ArmbarDmg_P1,
                       &CornerMiniGame::KneeBarDmg_P1, &CornerMiniGame::GuitineDmg_P1, true});
}

void CornerMiniGame::StartMiniGameDMG_Player2() {
  StartDamageMiniGame({&CornerMiniGame::Player2_DMG_MiniGame, &CornerMiniGame::ExtraClinchTimeF_player2,
                       &CornerMiniGame::Damage_Tick_Player1, &CornerMiniGame::ArmbarDmg_P2,
                       &CornerMiniGame::KneeBarDmg_P2, &CornerMiniGame::GuitineDmg_P2, false});
}

// One body serves both directions through member pointers, so side decides which flag, extra time,
// damage values and victim's tick are touched.
void CornerMiniGame::StartDamageMiniGame(const DamageSide& side) {
  Prepare();
  this->*side.running = true;
  CommonReset();
  // Shrink strength for Player 1's submission. The contest's end puts it back to 1. Player 2's
  // submission has no counter of its own and shrinks by AI_TackleStrength instead.
  if (side.countsPlayer1Presses) Player1DmgMiniGame_Counter = 4;
  CompleteEventTime = 5 + this->*side.extraTime;
  for (auto [hold, damage] :
       {std::pair{&CornerMiniGame::ArmBarBool, side.armBar}, std::pair{&CornerMiniGame::KneeBarBool, side.kneeBar},
        std::pair{&CornerMiniGame::GuitineBool, side.guillotine}}) {
    // The raised hold flag picks the victim's damage per tick and is used up here, so it must be
    // set before the start. With no flag raised the previous tick stays; with several, the last in
    // the list wins.
    if (this->*hold) {
      this->*side.victimTick = this->*damage;
      this->*hold = false;
    }
  }
}

void CornerMiniGame::StartContinueMiniGame() {
  Prepare();
  if (GroundButtons) GroundButtons->SetActive(false);
  CommonReset();
  PlayerGetTackledContinue = true;
  // Goes up by 1 per start and down by 2 on a time-out, so offline a failed attempt makes the next
  // one weaker by 1. The tutorial overrides it with a fixed 1 and postpones the time-out.
  PlayerGetTackledContinue_Counter += 1 + OnlineDraw();
  if (TutorialBool) {
    PlayerGetTackledContinue_Counter = 1;
    EventTimer = -100;
  }
}

void CornerMiniGame::StartContinueMiniGame_Player_On_Ground() {
  Prepare();
  if (GroundButtons) GroundButtons->SetActive(false);
  CommonReset();
  if (Multiplayerbool) {
    // The first online contest remembers the untouched counter as the value to return to. With 5
    // remembered and draws of 0, the strengths run 3, 1, then -1, which is replaced by 5.
    if (!CalcOnceIt) {
      GroundCounterStrenghtOfAI = Player_On_Ground_Counter;
      CalcOnceIt = true;
    }
    Player_On_Ground_Counter = Player_On_Ground_Counter - 2 + eng::Random::Range(-1, 1);
    if (Player_On_Ground_Counter < 0) Player_On_Ground_Counter = GroundCounterStrenghtOfAI;
  } else {
    Player_On_Ground_Counter = NextOnGroundStrengthOffline(Player_On_Ground_Counter);
  }
  PlayerPlayer_On_Ground = true;
  if (TutorialBool) {
    // Set after the normal update so that it overrides it: strength 0 means the bar never shrinks
    // during the lesson.
    Player_On_Ground_Counter = 0;
    if (tutorial_) tutorial_->FreezeGround_bottom_Clinch_Hints();
  }
}

void CornerMiniGame::AI_TackleDown() {
  Prepare();
  AI_TackleDownBool = true;
  // Besides the opponent's takedown, this strength also shrinks the bar while the player is held
  // in a submission, so a change here affects both contests.
  AI_TackleStrength = TutorialBool ? 0 : AI_TackleStrength + 1;
  CommonReset();
}

// Empties and shows the bar without starting a contest. The takedown, ground and submission flags
// are dropped; the clinch and getting-up flags and the clocks keep their values.
void CornerMiniGame::ResetMiniBarAll() {
  Prepare();
  CurrentSize = 0;
  SetBarHeight(0);
  Player1_DMG_MiniGame = Player2_DMG_MiniGame = false;
  PlayerTackleDown = AI_TackleDownBool = false;
  PlayerGetTackledContinue = PlayerPlayer_On_Ground = false;
  gameObject()->SetActive(true);
}

// ---------------------------------------------------------------------------------- a tap

void CornerMiniGame::ButtonPushEnergy() {
  Prepare();
  CurrentSize += 1;
  // The height is updated at once, not left to the next physics step, because the clinch rate and
  // the full-bar test below read it back through BarHeight.
  SetBarHeight(CurrentSize * SizeMultiplicator);

  // In the player's own submission the damage comes from tapping: tick 2 with multiplier 1 sets 2
  // * 1.1 = 2.2 for each tap. The amount goes into LifeFloat2 before the call. Without a Tackle
  // the factor is 0.
  if (Player1_DMG_MiniGame && health2_) {
    const float factor = tackle2_ ? tackle2_->MultiplyDmgValue : 0.0f;
    health2_->LifeFloat2 = factor * Damage_Tick_Player2 * 1.1f;
    health2_->Get_LifeGround(500);
  }
  if (Clich_Stay_Event) {
    if (Player1_Started_Clinch) {
      if (health1_) {
        // With 300 starting life and no extra regeneration, a tap is worth 0.25 * 300 / 150 = 0.5,
        // or a third of that in multiplayer.
        const float share = health1_->StartLife / (Multiplayerbool ? 450.0f : 150.0f);
        health1_->LifeFloat2 = (ExtraRegenClinch + 0.25f) * share;
        health1_->UpdateLife();
      }
    } else if (MaxSizeF > 0) {
      // Tapping works against the opponent's healing: an almost empty bar gives nearly 0.25, a
      // quarter-full bar 0, a half-full one -0.25, and a negative rate turns the amounts in
      // OpponentClinchRegen negative. Only a tap refreshes it, so the rate stays put while the bar
      // shrinks.
      RegenPowerClinch_AI = 0.25f - BarHeight() / MaxSizeF;
    }
  }

  if (BarHeight() >= MaxSizeF) {
    // Only the drawn height is capped. CurrentSize keeps the extra taps, which shrinking has to
    // eat up first when a contest goes on with a full bar.
    SetBarHeight(MaxSizeF);
    FightLog::Line("Contest: bar full after %.0f taps", CurrentSize);
    FillingTapOutcomes();
    // The player's submission and the clinch are not settled by a tap, so their bar stays visible
    // and FixedUpdate ends them.
    if (!Player1_DMG_MiniGame && !Clich_Stay_Event) {
      Player1DmgMiniGame_Counter = 1;
      Hide();
    }
  }
}

// Settles what a filling tap wins for the player. Clearing each flag keeps FixedUpdate from
// settling the same contest again on its next step.
void CornerMiniGame::FillingTapOutcomes() {
  if (PlayerTackleDown) {
    PlayerTackleDown = false;
    FightLog::Line("Contest: takedown won");
    if (tackle1_) tackle1_->ContinueGround();
  }
  if (GettingUpGroundBool) {
    GettingUpGroundBool = false;
    FightLog::Line("Contest: getting up won");
    if (health2_ && health2_->countDownS) health2_->countDownS->GettingUPStop = true;
  }
  // The player has fought off the opponent's takedown, so it is the opponent's Tackle that is told
  // to end.
  if (AI_TackleDownBool) {
    AI_TackleDownBool = false;
    LookTimers(2);
    if (tackle2_) tackle2_->EndGroundDelay(1.4f);
    RejectTackle(true);
  }
  if (Player2_DMG_MiniGame) {
    Player2_DMG_MiniGame = false;
    FightLog::Line("Contest: escaped the submission");
    SubmissionInt(500);
    if (tackle2_) {
      tackle2_->EndGroundDelay(1.75f);
      if (SubmissionEventInt == 1) {
        tackle2_->EndGroundDelay(1.95f);
      } else if (SubmissionEventInt == 4 || SubmissionEventInt == 5 || SubmissionEventInt == 0) {
        tackle2_->EndGroundDelay(0.75f);
      }
    }
    Hide();
  }
  if (PlayerGetTackledContinue) {
    PlayerGetTackledContinue = false;
    if (tackle1_) tackle1_->ContinueGroundDelay();
    SubmissionInt(501);
  }
  if (PlayerPlayer_On_Ground) {
    PlayerPlayer_On_Ground = false;
    SubmissionInt(500);
    if (tackle1_) tackle1_->EndGroundDelay(1.25f);
    if (TutorialBool && tutorial_) tutorial_->END_Ground();
  }
}

// --------------------------------------------------------------------------- physics step

void CornerMiniGame::OpponentClinchRegen() {
  // Runs once per shrink step while the opponent owns the clinch. Healing is scaled by extra + 1
  // but the running total by extra + 0.25, so the total grows more slowly. With 300 life, no extra
  // and rate 1.25, a step sets 2.5 and counts 0.625; the limit of 45 is passed on the 73rd step.
  // Negative rates pull the total back down.
  if (!health2_) return;
  const float unit = health2_->StartLife / 150.0f;
  health2_->LifeFloat2 = (ExtraRegenClinch_Player2 + 1) * RegenPowerClinch_AI * unit;
  health2_->UpdateLife();
  Regend_Max_Life += unit * RegenPowerClinch_AI * (ExtraRegenClinch_Player2 + 0.25f);
  if (Regend_Max_Life <= 0.15f * health2_->StartLife) return;
  // The opponent has healed enough: the clinch ends at once.
  FightLog::Line("Contest: clinch ends, the opponent has regained its share");
  CamShakeLoop(false);
  Clich_Stay_Event = false;
  Regend_Max_Life = 0;
  SubmissionInt(500);
  health2_->CriticalCounter -= 4;
  if (tackle1_) tackle1_->EndGroundDelay(0.35f);
  PlayerColliderOff();
  TutorialClinchEnd();
  Hide();
}

void CornerMiniGame::ShrinkStepAll() {
  // Comes before the shrinking because it may end the clinch and clear the flag, in which case the
  // clinch's own shrink below is skipped.
  if (Clich_Stay_Event && !Player1_Started_Clinch) OpponentClinchRegen();
  const float k = 0.85f;
  if (Player1_DMG_MiniGame)
    CurrentSize = ShrinkStep(CurrentSize, HardTime, Player1DmgMiniGame_Counter, k, IntervallGet);
  if (PlayerGetTackledContinue)
    CurrentSize = ShrinkStep(CurrentSize, HardTime, PlayerGetTackledContinue_Counter, k, IntervallGet);
  if (PlayerPlayer_On_Ground)
    CurrentSize = ShrinkStep(CurrentSize, HardTime, Player_On_Ground_Counter, k, IntervallGet);
  if (PlayerTackleDown) CurrentSize = ShrinkStep(CurrentSize, HardTime, I_TackledownCounter, k, IntervallGet);
  if (AI_TackleDownBool) CurrentSize = ShrinkStep(CurrentSize, HardTime, AI_TackleStrength, k, IntervallGet);
  // The opponent's submission hurts on every step, whatever the player taps, whereas the player's
  // own submission hurts per tap in ButtonPushEnergy.
  if (Player2_DMG_MiniGame) {
    CurrentSize = ShrinkStep(CurrentSize, HardTime, AI_TackleStrength, k, IntervallGet);
    if (health1_) {
      const float factor = tackle1_ ? tackle1_->MultiplyDmgValue : 0.0f;
      health1_->LifeFloat2 = factor * Damage_Tick_Player1 * 1.1f;
      health1_->Get_LifeGround(500);
    }
  }
  if (GettingUpGroundBool) CurrentSize = ShrinkStep(CurrentSize, HardTime, GettingUpStrength, 0.75f, IntervallGet);
  if (Clich_Stay_Event)
    CurrentSize = ShrinkStep(CurrentSize, HardTime, ClinchInt_Player_Clinch_Attacker, 0.75f, IntervallGet);
  CurrentSize = std::max(0.0f, CurrentSize);
  timer = 0;
}

// Common ending for a full bar, a time-out and the bell. It does not hide the bar or reset the
// clock; the callers do that.
void CornerMiniGame::EndClinch() {
  Clich_Stay_Event = false;
  CamShakeLoop(false);
  if (tackle1_) tackle1_->EndGroundDelay(0.35f);
  SubmissionInt(500);
  TutorialClinchEnd();
  PlayerColliderOff();
}

void CornerMiniGame::EndClinchAtTheBell() {
  // Does nothing outside a clinch, so the bell leaves other contests running. The lines after
  // EndClinch repeat the tidying that FixedUpdate does after a time-out.
  if (!Clich_Stay_Event) return;
  FightLog::Line("Contest: the bell ends the clinch");
  EndClinch();
  EventTimer = 0;
  Player1DmgMiniGame_Counter = 1;
  Hide();
}

// Used when either side's submission runs out of time. SubmissionEventInt, not the holder, picks
// whose Tackle ends the ground fight and after what delay: 1, 4 and 5 go to Player 1's, 0 to
// Player 2's. For another value only the camera and animators are updated.
void CornerMiniGame::SubmissionEnd() {
  CamGround(false);
  SubmissionInt(500);
  if (SubmissionEventInt == 1) {
    if (tackle1_) tackle1_->EndGroundDelay(1.95f);
  } else if (SubmissionEventInt == 4 || SubmissionEventInt == 5) {
    if (tackle1_) tackle1_->EndGroundDelay(0.75f);
  } else if (SubmissionEventInt == 0) {
    if (tackle2_) tackle2_->EndGroundDelay(0.75f);
  }
}

void CornerMiniGame::FullAtStepOutcomes() {
  if (PlayerTackleDown) {
    PlayerTackleDown = false;
    if (tackle1_) tackle1_->ContinueGround();
  }
  // This is where a clinch with a full bar ends, since the tap that fills it leaves it running.
  if (Clich_Stay_Event) {
    FightLog::Line("Contest: clinch ends with a full bar");
    EndClinch();
  }
  if (AI_TackleDownBool) {
    AI_TackleDownBool = false;
    CamGround(false);
    if (tackle2_) tackle2_->EndGroundDelay(1.25f);
    // Takes back more than the 1 added per start, so the opponent's next takedown shrinks the bar
    // less.
    AI_TackleStrength -= 2;
  }
  if (PlayerGetTackledContinue) {
    PlayerGetTackledContinue = false;
    if (tackle1_) tackle1_->ContinueGroundDelay();
    SubmissionInt(501);
  }
  if (PlayerPlayer_On_Ground) {
    PlayerPlayer_On_Ground = false;
    if (tackle1_) tackle1_->EndGround();
    SubmissionInt(500);
    if (TutorialBool && tutorial_) tutorial_->END_Ground();
  }
  // The submissions and the getting up go on with a full bar.
}

// The clock ran out before the bar was full, so the side that had to tap loses: the player's
// takedown is rejected, the opponent's goes through, and a player held on the ground stays there.
void CornerMiniGame::TimeOutOutcomes() {
  if (PlayerTackleDown) {
    PlayerTackleDown = false;
    FightLog::Line("Contest: takedown lost");
    CamGround(false);
    if (tackle1_) tackle1_->EndGroundDelay(1.4f);
    LookTimers(2);
    RejectTackle(true);
    // Offline the counter stops at 0, so the next start has at least strength 1. Online a random
    // draw is added instead of that limit.
    I_TackledownCounter -= 2;
    if (Multiplayerbool) {
      I_TackledownCounter += eng::Random::Range(-1, 1);
    } else {
      I_TackledownCounter = std::max(0, I_TackledownCounter);
    }
  }
  if (Clich_Stay_Event) {
    FightLog::Line("Contest: clinch time is up");
    EndClinch();
  }
  if (AI_TackleDownBool) {
    AI_TackleDownBool = false;
    CamGround(false);
    if (tackle2_) {
      tackle2_->ContinueGround();
      tackle2_->Correcty_MY_POSITION();
    }
  }
  if (PlayerGetTackledContinue) {
    PlayerGetTackledContinue = false;
    SubmissionInt(500);
    CamGround(false);
    if (tackle1_) tackle1_->EndGroundDelay(1.75f);
    PlayerGetTackledContinue_Counter += -2 + OnlineDraw();
  }
  if (PlayerPlayer_On_Ground) {
    PlayerPlayer_On_Ground = false;
    SubmissionInt(501);
    if (tackle1_) tackle1_->ContinueGround();
  }
  if (Player1_DMG_MiniGame) {
    Player1_DMG_MiniGame = false;
    SubmissionEnd();
  }
  if (Player2_DMG_MiniGame) {
    Player2_DMG_MiniGame = false;
    SubmissionEnd();
  }
  // A getting-up contest that runs out keeps its flag: the count goes on without the player.
  if (GettingUpGroundBool) FightLog::Line("Contest: getting up failed");
}

void CornerMiniGame::FixedUpdate() {
  // Repeated on each step so that fighters assigned after creation are still picked up.
  ResolveRefs();
  const float dt = eng::Time::deltaTime();
  timer += dt;
  if (timer > Interval) {
    ShrinkStepAll();
    // Tested after the shrink, so the bar must still be full once the step's loss is taken off.
    if (BarFull()) {
      FullAtStepOutcomes();
      if (!Player1_DMG_MiniGame && !Player2_DMG_MiniGame && !Clich_Stay_Event) {
        Player1DmgMiniGame_Counter = 1;
        Hide();
      }
    }
  }
  // Redraws on each step, so shrinking shows even when no tap comes. The cap matters because
  // CurrentSize may be above a full bar.
  SetBarHeight(std::min(CurrentSize * SizeMultiplicator, MaxSizeF));
  EventTimer += dt;
  // A full bar holds the time-out back but the clock keeps running, so a submission past its limit
  // ends on the first step that finds the bar no longer full.
  if (EventTimer > CompleteEventTime && !BarFull()) {
    EventTimer = 0;
    TimeOutOutcomes();
    Player1DmgMiniGame_Counter = 1;
    Hide();
  }
}

}  // namespace mma
