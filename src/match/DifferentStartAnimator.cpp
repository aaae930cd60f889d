/*
 * Start launches a routine that waits StartTime seconds and then enables the animator, which has
 * to begin disabled for the delay to show.
 */
#include "match/DifferentStartAnimator.h"

#include "platform/Animator.h"

namespace mma {

void DifferentStartAnimator::Start() { StartRoutine("EnableAnimator", EnableAnimator()); }

eng::Routine DifferentStartAnimator::EnableAnimator() {
  co_await eng::Wait::Seconds(StartTime);
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(true);
}

MMA_REGISTER_COMPONENT(DifferentStartAnimator) { b.Field("StartTime", &DifferentStartAnimator::StartTime); }

}  // namespace mma
