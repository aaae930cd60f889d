#include "online/CooldownTimer.h"

#include "platform/PrefStore.h"

eng::Routine CooldownTimer::Cooldown(int step) {
  activated = true;
  for (;;) {
    co_await eng::Wait::Seconds(static_cast<float>(step));
    const int energy = eng::Prefs::GetInt(kEnergy);
    if (energy >= kFullEnergy) {
      cooldownTimer = cooldownAmount;
      break;
    }
    if (cooldownTimer <= 0) {
      eng::Prefs::SetInt(kEnergy, energy + 1);
      cooldownTimer = cooldownAmount;
    } else {
      --cooldownTimer;
    }
  }
  activated = false;
}

bool CooldownTimer::StartTicking() {
  if (activated) return false;
  activated = true;
  StartRoutine("Cooldown", Cooldown(1));
  return true;
}

MMA_REGISTER_COMPONENT(CooldownTimer) {
  b.Field("cooldownAmount", &CooldownTimer::cooldownAmount).Field("activated", &CooldownTimer::activated);
}
