#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning Routine that
// co_awaits waits:
//   Routine StartScript::Bell() { co_await Wait::Seconds(2.75f); ... }
//   StartRoutine("Bell", Bell());
// Keep routines as member functions (or free functions taking what they need by value): lambdas
// with captures used as coroutines outlive their captures, and g++ 12 miscompiles some of them.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

struct RoutineEntry;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, FixedStep, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;                 // clock value to resume at (Seconds, RealSeconds)
    std::function<bool()> condition;    // Until
    std::coroutine_handle<promise_type> child;  // a nested routine being awaited
    std::coroutine_handle<promise_type> parent;
    RoutineEntry* entry = nullptr;
    long suspendFrame = 0;  // frame of the last wait: time waits resume on a later frame

    // Frames come from a recycling pool: a routine started at every blow allocates nothing once
    // the pool holds a frame of its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  // Fills the frame pool for every size once, before the first scene.
  static void ReserveFrames();

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it at once as a nested routine; the caller resumes when it ends.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle caller) noexcept {
    caller.promise().wait = WaitKind::Child;
    caller.promise().child = h_;
    h_.promise().parent = caller;
    h_.promise().entry = caller.promise().entry;
    h_ = {};  // owned by the scheduler from now on
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// The awaitable waits. The scheduler reads what the routine is waiting for from its promise.
struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0.0f;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter Seconds(float s) { return {WaitKind::Seconds, s, {}}; }         // scaled game time
inline WaitAwaiter RealSeconds(float s) { return {WaitKind::RealSeconds, s, {}}; }  // ignores time scale
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0f, {}}; }
inline WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0.0f, {}}; }
inline WaitAwaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0.0f, std::move(condition)}; }
}  // namespace Wait

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
