#include "platform/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"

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

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  p.wait = kind;
  switch (kind) {
    case WaitKind::Seconds: p.until = Time::time() + static_cast<double>(seconds); break;
    case WaitKind::RealSeconds: p.until = Time::unscaledTime() + static_cast<double>(seconds); break;
    case WaitKind::NextFrame: p.until = static_cast<double>(Time::frameCount()); break;
    case WaitKind::FixedStep: p.until = static_cast<double>(Time::fixedStepCount()); break;
    case WaitKind::Until: p.condition = condition; break;
    default: break;
  }
  p.suspendFrame = Time::frameCount();
}

}  // namespace eng
