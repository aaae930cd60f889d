// One frame of the test arena: two animated fighter rigs with physics and hand triggers, both
// punching. The figure to keep is the per-frame time and the allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "app/TestArena.h"

namespace {

void BM_ArenaFrame(benchmark::State& state) {
  eng::World world;
  auto [p1, p2] = app::BuildTestArena(world, 1.0f);
  p1->GetComponent<app::ArenaDriver>()->AutoPunchSeconds = 0.8f;
  p2->AddComponent<app::ArenaDriver>()->AutoPunchSeconds = 1.1f;
  for (auto* f : {p1, p2}) {
    for (auto* logger : f->GetComponentsInChildren<app::ArenaHitLogger>()) logger->Quiet = true;
  }
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);  // every clip has played once
  const long before = bench::gAllocations.load();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
