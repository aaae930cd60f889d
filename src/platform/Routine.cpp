#include "platform/Routine.h"

#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MMA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MMA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MMA_POISON(p, n) ((void)(p), (void)(n))
#define MMA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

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

// Free frames by size, in steps of 64 bytes; each free frame holds the link to the next one.
// Frames beyond the largest step go straight to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameSteps = 64;

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame*& FreeFrames(std::size_t step) {
  static FreeFrame* lists[kFrameSteps] = {};
  return lists[step];
}

std::size_t FrameStep(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t step = FrameStep(size);
  if (step >= kFrameSteps) return ::operator new(size);
  FreeFrame*& head = FreeFrames(step);
  if (FreeFrame* f = head) {
    head = f->next;
    MMA_UNPOISON(f, step * kFrameStep);
    return f;
  }
  return ::operator new(step * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t step = FrameStep(size);
  if (step >= kFrameSteps) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  FreeFrame*& head = FreeFrames(step);
  f->next = head;
  head = f;
  // A routine used after its end still trips the address checker while its frame waits here.
  MMA_POISON(reinterpret_cast<char*>(f) + sizeof(FreeFrame), step * kFrameStep - sizeof(FreeFrame));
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
