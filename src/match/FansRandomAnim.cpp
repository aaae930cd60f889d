/*
 * Start and the timer in Update both lead to RandomAnim, so a fan gets its first cheer at start
 * and Update only has to time the repeats.
 */
#include "match/FansRandomAnim.h"

#include "platform/Animator.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace mma {

void FansRandomAnim::Start() { RandomAnim(); }

void FansRandomAnim::Update() {
  timer += eng::Time::deltaTime();
  if (timer > IntervallTime) {
    // Restarting from zero drops any overshoot, so one long frame brings one cheer, not several.
    timer = 0;
    RandomAnim();
  }
}

void FansRandomAnim::RandomAnim() {
  if (!FanAnimC) return;
  FanAnimC->Play(eng::Random::Looks::Range(0, 2) == 0 ? "ArmWave" : "Yelling");
}

MMA_REGISTER_COMPONENT(FansRandomAnim) {
  b.Field("FanAnimC", &FansRandomAnim::FanAnimC)
      .Field("IntervallTime", &FansRandomAnim::IntervallTime)
      .Field("timer", &FansRandomAnim::timer);
  b.Method("RandomAnim", &FansRandomAnim::RandomAnim);
}

}  // namespace mma
