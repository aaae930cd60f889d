// One frame of the engine core: 200 objects with 5 components each.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/Engine.h"

namespace {

// Turns its object by one degree about y per Update, which changes a transform every frame.
class Spin : public eng::Component {
  MMA_COMPONENT(Spin)
  void Update() override { transform().localRotation = transform().localRotation * eng::Quat::Euler(0, 1, 0); }
};
MMA_REGISTER_COMPONENT(Spin) {}

class Drift : public eng::Component {
  MMA_COMPONENT(Drift)
  float speed = 0.1f;
  void FixedUpdate() override { transform().localPosition.x += speed * eng::Time::deltaTime(); }
};
MMA_REGISTER_COMPONENT(Drift) {}

class Timer : public eng::Component {
  MMA_COMPONENT(Timer)
  float t = 0;
  int laps = 0;
  void Update() override {
    t += eng::Time::deltaTime();
    // Restarts from 0 and drops the excess, so a lap lasts slightly over a second.
    if (t > 1.0f) {
      t = 0;
      ++laps;
    }
  }
};
MMA_REGISTER_COMPONENT(Timer) {}

// Closes a tenth of the gap per frame: a gap of 1 becomes 0.9. Local positions can be compared
// directly because the objects here have no parent.
class Follow : public eng::Component {
  MMA_COMPONENT(Follow)
  eng::GameObject* target = nullptr;
  void LateUpdate() override {
    if (target) transform().localPosition = eng::Lerp(transform().localPosition, target->transform().localPosition, 0.1f);
  }
};
MMA_REGISTER_COMPONENT(Follow) {}

// Overrides no callback, so it adds a component that has no work of its own.
class Idle : public eng::Component {
  MMA_COMPONENT(Idle)
};
MMA_REGISTER_COMPONENT(Idle) {}

// Makes 1000 components: 400 with Update, 200 with FixedUpdate, 200 with LateUpdate and 200 with
// none.
void BM_Frame200x5(benchmark::State& state) {
  eng::World world;
  eng::GameObject* prev = nullptr;
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* o = world.CreateObject("Obj");
    o->AddComponent<Spin>();
    o->AddComponent<Drift>();
    o->AddComponent<Timer>();
    // Builds a chain in which each object follows the one made before it; the first gets null and
    // stays out of the following.
    o->AddComponent<Follow>()->target = prev;
    o->AddComponent<Idle>();
    prev = o;
  }
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // warm up: everything started
  const long before = bench::gAllocations.load();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame200x5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
