#pragma once
// Steps a world frame by frame while game time waits for the requests in flight (up to 2 s of real
// time each frame), so a polled or one-look request sees a loopback reply at once.
#include <chrono>
#include <thread>

#include "platform/Http.h"
#include "platform/World.h"

namespace testsupport {

inline void RunSettled(eng::World& world, float seconds, bool settle = true) {
  using namespace std::chrono_literals;
  constexpr float kFrame = 1.0f / 60.0f;
  for (float t = 0; t < seconds; t += kFrame) {
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (settle && eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
      eng::Http::Update();
      std::this_thread::sleep_for(1ms);
    }
    world.Step(kFrame);
  }
}

}  // namespace testsupport
