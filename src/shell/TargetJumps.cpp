/*
 * Shows one target at a time, moving on after more than 0.4 s.
 */
#include "shell/TargetJumps.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void TargetJumps::Update() {
  const int count = static_cast<int>(Targets.size());
  // Also covers an empty list, so the index below stays in range. After the last target, one frame
  // goes to the reset without adding to Timer.
  if (CounterInt >= count) {
    CounterInt = 0;
    return;
  }
  Timer += eng::Time::deltaTime();
  if (Timer <= 0.4f) return;
  for (eng::GameObject* target : Targets) {
    if (target) target->SetActive(false);
  }
  if (eng::GameObject* shown = Targets[static_cast<size_t>(CounterInt)]) shown->SetActive(true);
  ++CounterInt;
  Timer = 0;
}

MMA_REGISTER_COMPONENT(TargetJumps) {
  b.Field("CounterInt", &TargetJumps::CounterInt).Field("Targets", &TargetJumps::Targets).Field("Timer", &TargetJumps::Timer);
}
