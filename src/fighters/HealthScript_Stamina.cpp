// HealthScript: life, stamina, their regeneration and the per-step update.
#include "fighters/HealthScript.h"

#include <algorithm>

#include "fighters/AICombat.h"
#include "fighters/FightLog.h"
#include "fighters/NumberFormat.h"
#include "platform/Animator.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace mma {

// -------------------------------------------------------------------- regeneration curve

float RegenCurve::Evaluate(float t) const {
  // Interpolates linearly between the two keys around t and holds the end values outside them.
  // With keys (0, 2) and (1, 4), t = 0.25 gives 2 + 2 * 0.25 = 2.5. An empty curve yields 0, so it
  // adds no stamina.
  if (keys.empty()) return 0;
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& [t0, v0] = keys[i - 1];
      const auto& [t1, v1] = keys[i];
      const float span = t1 - t0;
      return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
    }
  }
  return keys.back().second;
}

void from_json(const eng::Json& j, RegenCurve& curve) {
  curve.keys.clear();
  for (const eng::Json& k : j) {
    if (k.is_array() && k.size() >= 2) curve.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
  }
  // Evaluate takes the first and last keys as the range and searches from the front, so the keys
  // must ascend whatever order the data had.
  std::sort(curve.keys.begin(), curve.keys.end());
}

// --------------------------------------------------------------------- life and stamina

void HealthScript::GetEnergy(float amount) {
  // Attack costs arrive as negative amounts. The inner max keeps the upper bound from dropping
  // under 0, where std::clamp would be undefined.
  energy = std::clamp(energy + amount, 0.0f, std::max(0.0f, StartEnergy));
  // Holds regeneration without restarting StaminaRegenTimerF, so FixedUpdate lifts the hold once
  // that timer is past one second. Only StopRegenSomeTime2 grants a full second.
  StaminaRegenSTOP = true;
  DrawEnergyBar();
}

void HealthScript::StopRegenSomeTime2() {
  StaminaRegenTimerF = 0;
  StaminaRegenSTOP = true;
}

void HealthScript::UpdateLife() {
  life = std::min(StartLife, life + LifeFloat2 * DefenceValue);
  DrawLifeBar();
}

// Changes stamina as GetEnergy does, but leaves regeneration running.
void HealthScript::StromatchHit(float amount) {
  energy = std::clamp(energy + amount, 0.0f, std::max(0.0f, StartEnergy));
  DrawEnergyBar();
}

void HealthScript::PauseRegen() {
  // RecoveryTimerStep keeps cycling this timer even when nothing is paused, so it must restart
  // here for the pause to last its full two seconds.
  RegenTimer = 0;
  LifeRegenBool = true;
}

void HealthScript::RecoveryTimerStep(float dt) {
  RegenTimer += dt;
  if (RegenTimer > 2.0f) {
    LifeRegenBool = false;
    RegenTimer = 0;
  }
}

void HealthScript::WaitWithRegenCounter() { RecoveryTimerStep(eng::Time::fixedDeltaTime()); }

void HealthScript::RecoveryDamageF(float amount) {
  if (TutorialBool) return;
  if (RecorveryDamage <= 0) {
    RecorveryDamage = 0;
    return;
  }
  // Never more than the band is regained, so the band cannot go negative and take life back.
  const float gain = std::min(amount, RecorveryDamage);
  RecorveryDamage -= gain;
  life = std::min(std::max(0.0f, life + gain), StartLife);
  DrawLifeBarOnly();
  DrawRecoveryBand();
  if (++noteveryFrame % 5 == 0 && LifeText) LifeText->text = FormatWhole(life);
}

void HealthScript::RegenEnergySmooth(float amount) {
  GetCurrentTime = MaxEnergyPool > 0 ? std::min(1.0f, energy / MaxEnergyPool) : 0.0f;
  if (!StaminaRegenSTOP) {
    const float g = StaminaRegenerationCruve.Evaluate(GetCurrentTime);
    getEnergyBoost = g;
    energy += g * amount * StaminaBoost * (AIBool ? 1.45f : 1.15f);
  }
  // Tempo rises with PlayerSpeed and the stamina share: PlayerSpeed 2 at a full pool gives 2 *
  // (0.4 + 0.666) = 2.132, inside the limits.
  float s = std::clamp(2.0f * (PlayerSpeed * GetCurrentTime / 5.0f + 0.666f), 1.75f, 2.2f);
  if (PlayerAnimator) {
    float speed;
    if (energy < 35) {
      s = 1.75f;
      speed = 1.75f;
    } else if (SpeedReducedMultiplierF == 1.0f) {
      // The 1.7 floor belongs to normal speed only. Slow motion takes the branch below, where a
      // factor such as 0.15 can go under it.
      speed = std::max(1.7f, s * SpeedBoostF);
    } else {
      speed = s * SpeedReducedMultiplierF * SpeedBoostF;
    }
    PlayerAnimator->SetFloat("Speed", speed);
    PlayerAnimator->SetFloat("MovementSpeed", std::max(0.7f, SpeedBoostF * SpeedReducedMultiplierF * 0.5f * s));
  }
  // StartEnergy can shrink in AttackFunction, so this also pulls energy down to a lowered ceiling.
  energy = std::clamp(energy, 0.0f, std::max(0.0f, StartEnergy));
  DrawEnergyBar();
}

void HealthScript::RestartRegen(float seconds) {
  // A negative value marks an idle countdown, so calls made while one is running do not prolong
  // it.
  if (warningHideLeft_ < 0) warningHideLeft_ = seconds;
}

void HealthScript::WarningStep(float dt) {
  // Expiry comes before the energy test, so a fighter still under 5% gets the warning back in the
  // same step.
  if (warningHideLeft_ >= 0 && (warningHideLeft_ -= dt) <= 0) {
    warningHideLeft_ = -1;
    if (noEnergyWarning) noEnergyWarning->SetActive(false);
  }
  if (energy < StartEnergy * 0.05f && !once) {
    if (noEnergyWarning && !noEnergyWarning->activeSelf()) noEnergyWarning->SetActive(true);
    RestartRegen(1.5f);
  }
}

void HealthScript::CounterTrigger(float dt) {
  if (!AIBool || MultiHitCounter < 1) return;
  if (!combat_) combat_ = GetComponent<AICombat>();
  HitTimerF += dt;
  if (Multiplayerbool) {
    if (HitTimerF < 3 && MultiHitCounter >= counterat) {
      // Clearing the count lets one burst of hits trigger one counter; otherwise the next step
      // would trigger it again.
      MultiHitCounter = 0;
      HitTimerF = 0;
      const int attack = eng::Random::Range(18, 21);
      if (combat_) {
        combat_->RandomAttack = attack;
        combat_->Better_AICOUNTER();
      }
    }
  } else if (HitTimerF < 3) {
    MultiHitCounter = 0;
    HitTimerF = 0;
    const int attack = eng::Random::Range(0, 100) <= 49 ? 20 : 19;
    if (combat_) {
      combat_->RandomAttack = attack;
      combat_->CombatAI_Counter2();
    }
  }
  if (HitTimerF > 3) HitTimerF = 0;
}

void HealthScript::FixedUpdate() {
  const float dt = eng::Time::deltaTime();
  if (!TutorialBool) CriticalPhysicsStep();
  ExtraDamageStep();

  StaminaRegenTimerF += dt;
  if (StaminaRegenTimerF > 1.0f && StaminaRegenSTOP) {
    StaminaRegenSTOP = false;
    if (energy < StartEnergy) {
      FightLog::Line("%s stamina regenerating from %.1f of %.1f", AIBool ? "Player2" : "Player1", energy, StartEnergy);
    }
  }

  CounterTrigger(dt);

  RecoveryTimerStep(dt);
  if (!LifeRegenBool && energy > 20) RecoveryDamageF(RecovyryRegenHealth);

  WarningStep(dt);

  if (TutorialBool) {
    TutorialRegenTimer += dt;
    if (TutorialRegenTimer >= 0.5f) {
      TutorialRegenTimer = 0;
      LifeFloat2 = 300;
      UpdateLife();
    }
  }

  // Runs even while regeneration is held, because it also sets the animator speeds. With
  // regenQuicker the second pass brings the gain to about three times the base.
  RegenEnergySmooth(energyRegen2);
  if (regenQuicker) RegenEnergySmooth(2.0f * energyRegen2);
}

}  // namespace mma
