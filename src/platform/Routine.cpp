#include "platform/Routine.h"

#include <exception>
#include <vector>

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

// Free frames by power-of-two size from 64 bytes to 8 KiB; each free frame holds the link to the
// next one. Frames come in chunks that the pool keeps, and ReserveFrames fills every size before
// the first scene, so a routine first started mid-fight (the ending's) finds its frame waiting.
// Larger frames go straight to the heap.
constexpr std::size_t kMinFrame = 64;
constexpr int kClasses = 8;

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame*& FreeFrames(int c) {
  static FreeFrame* lists[kClasses] = {};
  return lists[c];
}

int FrameClass(std::size_t size) {
  int c = 0;
  while (c < kClasses && (kMinFrame << c) < size) ++c;
  return c;
}

void PushFree(int c, void* frame) {
  const std::size_t bytes = kMinFrame << c;
  auto* f = static_cast<FreeFrame*>(frame);
  FreeFrame*& head = FreeFrames(c);
  f->next = head;
  head = f;
  // A routine used after its end still trips the address checker while its frame waits here.
  MMA_POISON(reinterpret_cast<char*>(f) + sizeof(FreeFrame), bytes - sizeof(FreeFrame));
}

void Refill(int c, int count) {
  const std::size_t bytes = kMinFrame << c;
  // The chunks are listed so the leak checker sees them held.
  static std::vector<void*> chunks;
  auto* chunk = static_cast<char*>(::operator new(bytes * static_cast<std::size_t>(count)));
  chunks.push_back(chunk);
  for (int i = 0; i < count; ++i) PushFree(c, chunk + bytes * static_cast<std::size_t>(i));
}

}  // namespace

void Routine::ReserveFrames() {
  static bool reserved = false;
  if (reserved) return;
  reserved = true;
  for (int c = 0; c < kClasses; ++c) Refill(c, c < 6 ? 8 : 2);
}

void* Routine::promise_type::operator new(std::size_t size) {
  const int c = FrameClass(size);
  if (c == kClasses) return ::operator new(size);
  if (!FreeFrames(c)) Refill(c, 4);
  FreeFrame* f = FreeFrames(c);
  FreeFrames(c) = f->next;
  MMA_UNPOISON(f, kMinFrame << c);
  return f;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const int c = FrameClass(size);
  if (c == kClasses) {
    ::operator delete(frame);
    return;
  }
  PushFree(c, frame);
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
