// One frame of two animated fighter rigs (the authored controller, events, root motion, look-at),
// without and with the replay recorder following both.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Replay.h"

namespace {

// Stands in for the fight's attack executor: throws a punch whenever the fighter is idle, takes the
// clips' events and clears "Attack" at the end of each blow, as the game does.
class BenchFighter : public eng::Component {
  MMA_COMPONENT(BenchFighter)
  eng::Animator* animator = nullptr;
  eng::GameObject* opponent = nullptr;
  // Counts punches thrown and never wraps itself; Update takes it modulo 9 to choose the blow and
  // modulo 3 to choose the guard.
  int next = 0;
  long events = 0;
  void Update() override {
    if (!animator) animator = GetComponent<eng::Animator>();
    // Waits for idle with no transition running, so Attack is not rewritten while a blend is still
    // under way.
    if (animator->GetCurrentStateInfo(0).IsName("idle") && !animator->IsInTransition(0)) {
      static const int kIds[] = {1, 4, 2, 5, 3, 7, 10, 13, 103};
      // The index wraps over the nine ids: the ninth punch is 103 and the tenth is 1 again.
      animator->SetInteger("Attack", kIds[next++ % 9]);
    }
    // Tested after the increment above, so the guard goes up with punches 3, 6, 9 and stays up
    // until the next one is thrown.
    animator->SetBool("BlockUp", (next % 3) == 0);
    if (opponent) animator->SetLookAtPosition(opponent->transform().position() + eng::Vec3{0, 1.6f, 0});
  }
  void AttackFunction(int) { ++events; }
  // Counts the event and also puts Attack back to 0; nothing else in this class does that.
  void EndOfAttack2() {
    ++events;
    animator->SetInteger("Attack", 0);
  }
  void Any() { ++events; }
};
// Binds the clips' event names to methods. Three names share Any because the benchmark needs just
// their number.
MMA_REGISTER_COMPONENT(BenchFighter) {
  b.Method("AttackFunction", &BenchFighter::AttackFunction)
      .Method("EndOfAttack2", &BenchFighter::EndOfAttack2)
      .Method("GotHitted2", &BenchFighter::Any)
      .Method("EndOfHitTrigger", &BenchFighter::Any)
      .Method("SendDodge", &BenchFighter::Any);
}

std::vector<BenchFighter*> Arena(eng::World& world, bool record) {
  std::vector<BenchFighter*> fighters;
  const eng::Template* rig = eng::Resources::Load("Rigs/Fighter");
  eng::GameObject* a = world.Instantiate(*rig, {0, 0, -0.6f}, eng::Quat::Euler(0, 0, 0));
  eng::GameObject* b = world.Instantiate(*rig, {0, 0, 0.6f}, eng::Quat::Euler(0, 180, 0));
  // Runs once per fighter with the roles swapped, so each gets the other as its look-at target.
  for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
    auto* f = self->AddComponent<BenchFighter>();
    fighters.push_back(f);
    f->opponent = other;
    auto* anim = self->GetComponent<eng::Animator>();
    // The clips' root motion is not applied to the objects, so it does not carry the fighters away
    // from their places 1.2 apart.
    anim->applyRootMotion = false;
    anim->SetLookAtWeight(1.0f, 0.3f, 1.0f, 0.0f, 0.5f);
  }
  if (record) {
    eng::GameObject* holder = world.CreateObject("Replay");
    auto* r = holder->AddComponent<eng::ReplayRecorder>();
    r->targets = {a, b};
    r->StartRecording();
  }
  return fighters;
}

void Run(benchmark::State& state, bool record) {
  eng::World world;
  const std::vector<BenchFighter*> fighters = Arena(world, record);
  // 5400 steps, 90 seconds of game time.
  for (int i = 0; i < 3 * 60 * 30; ++i) world.Step(1.0f / 60.0f);  // warm: every clip and ring slot used
  const long before = bench::gAllocations.load();
  const long eventsBefore = fighters[0]->events + fighters[1]->events;
  for (auto _ : state) world.Step(1.0f / 60.0f);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::gAllocations.load() - before) / frames;
  // Events per frame times 60 steps per game second: 40 events in 1200 frames give 2. A value of 0
  // would show that the clips' events are not arriving.
  state.counters["events_per_s"] =
      static_cast<double>(fighters[0]->events + fighters[1]->events - eventsBefore) / frames * 60.0;
}

void BM_TwoFighterRigs(benchmark::State& state) { Run(state, false); }
void BM_TwoFighterRigsRecorded(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_TwoFighterRigs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoFighterRigsRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
