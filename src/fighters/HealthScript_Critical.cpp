// HealthScript: the critical meter, tiredness and extra-damage windows.
#include "fighters/HealthScript.h"

#include <algorithm>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScriptHelpers.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "match/CameraScript.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "shell/PlaySingleAudio.h"

namespace mma {

using namespace health_helpers;

// ------------------------------------------------------------------ critical meter: rules

float CriticalGrowthAmount(float koValue, float energy, float maxEnergyPool, float comboFactor, float life,
                           float startLife, bool computerOpponent) {
  // The factor jumps at 25 stamina: of a pool of 100, 26 gives 1.74 but 25 gives 5. A pool of 0
  // counts as a ratio of 0.
  const float f = energy <= 25 ? 5.0f : 2.0f - (maxEnergyPool > 0 ? energy / maxEnergyPool : 0.0f);
  const float v = std::min(7.5f, comboFactor * f * koValue * 1.25f);
  const float share = startLife > 0 ? life / startLife : 0.0f;
  // With koValue 2, combo 1, stamina 50 of 100 and life 50 of 100, f is 1.5 and v is 3.75; the
  // life share takes a tenth off, and the computer opponent's meter grows by about 3.12.
  return (1.0f - share / 5.0f) * v * (computerOpponent ? 0.925f : 0.825f);
}

float CriticalDrainAmount(float energy, float maxEnergyPool) {
  const float r = maxEnergyPool > 0 ? energy / maxEnergyPool : 0.0f;
  // A full pool drains 1.89 a step, half a pool 2.268 and an empty one 2.646, so a tired fighter's
  // meter falls faster.
  return 1.89f * (1.4f - r / 2.5f);
}

// ------------------------------------------------------------------------ critical meter

void HealthScript::RecolourBodyIcon() {
  if (!BodyImage) return;
  // The meter's share is taken out of green and blue: 50 of 200 leaves both at 0.75, and a full
  // meter is pure red. A maximum of 0 keeps the icon white.
  const float v = MaxStepsCounter > 0 ? CriticalCounter / static_cast<float>(MaxStepsCounter) : 0.0f;
  BodyImage->color = eng::Color{1, 1 - v, 1 - v, 1};
}

void HealthScript::ShowNewCriticalRegen() {
  if (CriticalDamageBool2) return;
  // The meter can be below 0 here, because the end of the opponent's critical state takes 4 off it
  // without a floor.
  if (CriticalCounter < 0) CriticalCounter = 0;
  RecolourBodyIcon();
}

void HealthScript::CriticalRegen() {
  // The meter does not drain during the critical state; BodyHurtedAlot sets its value when the
  // state ends.
  if (CriticalDamageBool2) return;
  CriticalCounter = std::max(0.0f, CriticalCounter - CriticalDrainAmount(energy, MaxEnergyPool));
  RecolourBodyIcon();
}

void HealthScript::CriticalGrowth() {
  if (TutorialBool_Critical) return;
  // The cap is written back to the member even when the strike then adds nothing because the
  // attacker is critical.
  NextPunchKO_Value = std::min(NextPunchKO_Value, 6.0f);
  const HealthScript* attacker = AttackerHealth();
  if (attacker && attacker->CriticalDamageBool2) return;
  CriticalCounter +=
      CriticalGrowthAmount(NextPunchKO_Value, energy, MaxEnergyPool, lastComboFactor_, life, StartLife, AIBool);
}

void HealthScript::CriticalStateCheck() {
  // A fighter already critical is not started again, and a critical attacker cannot send the
  // victim there too. MaxStepsCounter must be positive, or a meter at 0 would already count as
  // full.
  if (CriticalCounter < static_cast<float>(MaxStepsCounter) || CriticalDamageBool2) return;
  const HealthScript* attacker = AttackerHealth();
  if (attacker && attacker->CriticalDamageBool2) return;
  CriticalCounter = static_cast<float>(MaxStepsCounter);
  StartRoutine("BodyHurtedAlot", BodyHurtedAlot());
}

void HealthScript::CriticalPhysicsStep() {
  if (!AIBool && this_InpustScript && this_InpustScript->clinchButton) {
    if (auto* button = this_InpustScript->clinchButton->GetComponent<eng::Button>()) {
      // The clinch button reacts only within a distance of 1.2; without the look script it stays
      // disabled.
      button->interactable = look_ && look_->Distance < 1.2f;
    }
  }
  RegenerationTimerF += eng::Time::deltaTime();
  // At half stamina a step of 2.268 every 1.65 s is about 1.4 a second; with BetweenTheRoundsRegen
  // the steps lie 2.35 s apart.
  if (RegenerationTimerF > (BetweenTheRoundsRegen ? 2.35f : 1.65f)) {
    CriticalRegen();
    RegenerationTimerF = 0;
  }
}

void HealthScript::BodyIconBlink(bool on) {
  if (!BodyImage) return;
  if (auto* blink = BodyImage->GetComponent<eng::Animator>()) blink->SetEnabled(on);
}

void HealthScript::ColourCorrection(bool on) {
  if (!MainCamGO) return;
  if (on) PlayState(MainCamGO, "Colorize");
  if (auto* cam = MainCamGO->GetComponent<eng::Camera>()) cam->colorCorrection = on;
}

eng::Routine HealthScript::BodyHurtedAlot() {
  // Runs on the dazed fighter: pays out the rewards, raises the flag, starts TiredFunc beside
  // itself, then waits and undoes the state. The pointer is used again after the wait, so the
  // opponent must outlive it.
  HealthScript* other = AttackerHealth();
  FightLog::Line("%s enters the critical state", AIBool ? "Player2" : "Player1");
  if (!TutorialBool && sounds_) sounds_->CriticalComFunc();
  Show(criticalIcon, true);
  CriticalCounter = std::min(CriticalCounter, static_cast<float>(MaxStepsCounter));

  if (ChanceOnClinch) {
    // Without a round timer the clock reads 0 and no clinch is offered to either side.
    const float clock = roundtimerS ? roundtimerS->timer : 0.0f;
    if (!AIBool) {
      // Draws 0 to 332 pass, about one in three; the computer opponent passes on 0 to 274, a
      // little over one in four.
      if (eng::Random::Range(0, 1000) <= 332 && clock > 10) {
        eng::GameObject* button = SuperPunchBtn2;
        if (!button && this_InpustScript) button = this_InpustScript->SuperPunchBtn2;
        Show(button, true);
        SetSprite(button, ClinchImage);
        PlayParticleSound();
        if (this_InpustScript) {
          this_InpustScript->SuperBtn2Int = 4;
          this_InpustScript->GroundBtnGO2 = button;
        }
        if (controller_) controller_->GroundBtnGO2 = button;
        FightLog::Line("Player1 may clinch from the critical state");
      }
    } else if (eng::Random::Range(0, 1000) <= 274 && clock > 10 && combat_) {
      combat_->ClinchFunction();
    }
  }
  if (RageWhenYouAreInCritical) {
    GainStaminaFullBar(25);
    // The opponent's component takes the factor, just as the next reward puts it on this one when
    // the opponent profits.
    if (other) other->GetExtraDamageFunc(6);
  }
  if (Rage_When_You_Cause_Critcial_Bool) {
    if (other) other->GainStaminaFullBar(25);
    GetExtraDamageFunc(3);
  }
  if (CriticalSoundGO) {
    if (auto* sound = CriticalSoundGO->GetComponent<PlaySingleAudio>()) sound->SucessSound();
  }
  BodyIconBlink(true);
  // From here the meter stops draining, CriticalStateCheck starts no second run, and this
  // fighter's strikes no longer fill the opponent's meter.
  CriticalDamageBool2 = true;
  if (other) {
    other->GainStaminaFullBar(50);
    if (GetStaminaBoostOnCriticalEvent) other->GainStaminaFullBar(50);
  }
  ColourCorrection(true);
  if (AIBool) {
    if (camScript) camScript->CamRotatePlayer2 = true;
    if (movement_) movement_->StepCounter += 100;
  } else if (camScript) {
    camScript->CamRotatePlayer1 = true;
  }
  // The injured pose lasts 5 s by itself, so with ExtraTimeCriticalEventBool it ends a second
  // before the critical state does.
  StartRoutine("TiredFunc", TiredFunc(5, true));

  if (TutorialBool && AIBool) co_await eng::Wait::Seconds(50);
  co_await eng::Wait::Seconds(ExtraTimeCriticalEventBool ? 6.0f : 5.0f);
  if (TutorialBool) co_return;

  // Strikes taken meanwhile may have raised the meter, so it is set afresh, 10 short of full. One
  // strike adds at most 7.5 x 0.925, about 6.9, so it takes at least two to return.
  CriticalCounter = static_cast<float>(MaxStepsCounter - 10);
  if (other) other->CriticalCounter -= 4;
  CriticalDamageBool2 = false;
  BodyIconBlink(false);
  Show(criticalIcon, false);
  ColourCorrection(false);
  if (camScript) camScript->CamRotatePlayer1 = camScript->CamRotatePlayer2 = false;
  FightLog::Line("%s leaves the critical state", AIBool ? "Player2" : "Player1");
}

eng::Routine HealthScript::TiredFunc(float seconds, bool critical) {
  if (AIBool) {
    if (combat_) combat_->NoAttacksAIBool2 = true;
    if (critical && this_InpustScript) this_InpustScript->NoPunchesKnockedOn = true;
  } else {
    if (this_InpustScript) this_InpustScript->NoPunchesKnockedOn = true;
    if (critical && controller_) controller_->NoPunchesKnockedOn = true;
  }
  if (PlayerAnimator) {
    PlayerAnimator->SetBool("Injured", true);
    // The guard is only raised here; the end of this routine does not lower it.
    if (OnCritStartWithBlock) PlayerAnimator->SetBool("BlockUp", true);
  }
  co_await eng::Wait::Seconds(seconds);
  if (TutorialBool && AIBool) co_await eng::Wait::Seconds(50);
  if (PlayerAnimator) PlayerAnimator->SetBool("Injured", false);
  // The release ignores the critical argument and lifts both locks of the side concerned, even if
  // only one was set.
  if (AIBool) {
    if (combat_) combat_->NoAttacksAIBool2 = false;
  } else if (controller_) {
    controller_->NoPunchesKnockedOn = false;
  }
  if (this_InpustScript) this_InpustScript->NoPunchesKnockedOn = false;
}

// Windows that overlap keep the factor until the last of them has closed.
void HealthScript::GetExtraDamageFunc(float seconds) {
  ExtraDamageForSomeTime = 1.5f;
  const float end = eng::Time::time() + seconds;
  // A full set of slots keeps the earliest ends: those are the ones that reset the factor.
  float* slot = &extraDamageEnds_[0];
  // Takes the first free slot, else ends on the latest end. With ends 3, 6, 7 and 9 all taken, a
  // new end of 8 replaces the 9, while a new end of 12 is dropped.
  for (float& e : extraDamageEnds_) {
    if (e < 0) {
      slot = &e;
      break;
    }
    if (e > *slot) slot = &e;
  }
  if (*slot < 0 || end < *slot) *slot = end;
}

void HealthScript::ExtraDamageStep() {
  const float now = eng::Time::time();
  for (float& e : extraDamageEnds_) {
    if (e < 0 || now < e) continue;
    e = -1;
    // With windows ending at 10 and 13 the factor falls to 1 at 10, and the second window's last 3
    // s add nothing. Without regular calls of this step the factor would stay at 1.5.
    ExtraDamageForSomeTime = 1;
  }
}

}  // namespace mma
