#pragma once
// Invariants that a caller broke (no world, a state index out of range): an assert in debug
// builds, so the fault stops the test that found it; in release a logged error and a safe return,
// so a player's game carries on.
//   MMA_CHECK(index < states.size(), "Animator: no state " + std::to_string(index)) return;
// The macro evaluates to true when the condition fails, so the safe return follows it.
#include <cassert>
#include <string>

#include "platform/Log.h"

namespace eng::detail {
inline bool CheckFailed(const std::string& message) {
  Log::Error(message);
  assert(!"invariant broken (the error above says which)");
  return true;
}
}  // namespace eng::detail

#define MMA_CHECK(condition, message) if (!(condition) && ::eng::detail::CheckFailed(message))
