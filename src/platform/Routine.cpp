#include "platform/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

namespace {
// Waits count on the world's double clocks: the float clock rounds a later time by more than the
// resume tolerance, which made each chained wait slip by a frame.
double GameClock(bool unscaled) {
  if (!World::HasCurrent()) return 0;
  const World::Clock& k = World::Current().clock;
  if (unscaled) return k.unscaledTime;
  return k.inFixedStep ? k.fixedTime : k.time;
}
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  p.wait = kind;
  switch (kind) {
    case WaitKind::Seconds: p.until = GameClock(false) + static_cast<double>(seconds); break;
    case WaitKind::RealSeconds: p.until = GameClock(true) + static_cast<double>(seconds); break;
    case WaitKind::NextFrame: p.until = static_cast<double>(Time::frameCount()); break;
    case WaitKind::FixedStep: p.until = static_cast<double>(Time::fixedStepCount()); break;
    case WaitKind::Until: p.condition = condition; break;
    default: break;
  }
  p.suspendFrame = Time::frameCount();
}

}  // namespace eng
