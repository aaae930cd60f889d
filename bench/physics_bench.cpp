// One physics step of a fight: two rigged fighters facing each other in a walled ring, a punching
// hand moving in and out of the other's body trigger; then the authored fight scene itself.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "AllocCounter.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/SphereCollider.h"

namespace {

// Counts trigger contacts as they begin and end. The count on the first fighter's root becomes the
// "hits" counter of RunStep.
class HitCounter : public eng::Component {
  MMA_COMPONENT(HitCounter)
  int enters = 0, exits = 0;
  void OnTriggerEnter(eng::Collider&) override { ++enters; }
  void OnTriggerExit(eng::Collider&) override { ++exits; }
};
MMA_REGISTER_COMPONENT(HitCounter) {}

// Creates an object at an offset from its parent; with a null parent the offset is its position in
// the world.
eng::GameObject* Child(eng::World& w, const char* name, eng::GameObject* parent, const eng::Vec3& local) {
  eng::GameObject* o = w.CreateObject(name, parent);
  o->transform().localPosition = local;
  return o;
}

// The collider gets a child object of its own at the bone's origin, so it has its own name and
// moves with the bone.
void AddSphere(eng::World& w, eng::GameObject* bone, const char* name, float radius, bool trigger) {
  auto* c = Child(w, name, bone, {})->AddComponent<eng::SphereCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
}

// A fighter: root body with its solid capsule, a bone rig, a body and a head trigger, hand and foot
// hit triggers, and (when ragdollColliders) the nine capsules a knocked-out body switches on.
eng::GameObject* Fighter(eng::World& w, const char* name, float z, float yaw, bool ragdollColliders,
                         eng::GameObject** rightHand) {
  eng::GameObject* root = Child(w, name, nullptr, {0, 0, z});
  root->transform().localRotation = eng::Quat::Euler(0, yaw, 0);
  auto* rb = root->AddComponent<eng::Rigidbody>();
  // The body is still dynamic and can settle on the floor, but contacts cannot tip it over.
  rb->constraints = eng::RigidbodyConstraints::FreezeRotation;
  root->AddComponent<HitCounter>();
  auto* capsule = Child(w, "Capsule", root, {})->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};

  eng::GameObject* base = Child(w, "Base(Clone)", root, {});
  eng::GameObject* hips = Child(w, "Hips", base, {0, 1.0f, 0});
  eng::GameObject* spine = Child(w, "Spine", hips, {0, 0.12f, 0});
  eng::GameObject* spine1 = Child(w, "Spine1", spine, {0, 0.12f, 0});
  eng::GameObject* spine2 = Child(w, "Spine2", spine1, {0, 0.12f, 0});
  eng::GameObject* neck = Child(w, "Neck", spine2, {0, 0.15f, 0});
  eng::GameObject* head = Child(w, "Head", neck, {0, 0.1f, 0});
  // Slots 4 to 7 stay null until the loop below fills them: left shoulder and arm in 4 and 5,
  // right in 6 and 7. All nine must be set before the ragdoll loop, which hangs a capsule on each.
  eng::GameObject* bones[9] = {hips, spine, spine1, spine2, nullptr, nullptr, nullptr, nullptr, neck};
  for (int side = 0; side < 2; ++side) {
    // Mirrors the x offsets: -1 for the left side, +1 for the right.
    const float s = side == 0 ? -1.0f : 1.0f;
    eng::GameObject* shoulder = Child(w, side == 0 ? "LeftShoulder" : "RightShoulder", spine2, {0.08f * s, 0.1f, 0});
    eng::GameObject* arm = Child(w, side == 0 ? "LeftArm" : "RightArm", shoulder, {0.1f * s, 0, 0});
    eng::GameObject* fore = Child(w, side == 0 ? "LeftForeArm" : "RightForeArm", arm, {0, -0.1f, 0.15f});
    eng::GameObject* hand = Child(w, side == 0 ? "LeftHand" : "RightHand", fore, {0, 0, 0.2f});
    AddSphere(w, hand, side == 0 ? "LeftArmHit" : "RightArmHit", 0.08f, true);
    // Hands back the bone rather than the hit sphere; moving the bone carries the sphere along.
    // The pointer is written without a check, so callers must pass a valid address.
    if (side == 1) *rightHand = hand;
    bones[4 + side * 2] = shoulder;
    bones[5 + side * 2] = arm;
    eng::GameObject* up = Child(w, side == 0 ? "LeftUpLeg" : "RightUpLeg", hips, {0.1f * s, -0.05f, 0});
    eng::GameObject* leg = Child(w, side == 0 ? "LeftLeg" : "RightLeg", up, {0, -0.45f, 0});
    eng::GameObject* foot = Child(w, side == 0 ? "LeftFoot" : "RightFoot", leg, {0, -0.42f, 0});
    AddSphere(w, foot, side == 0 ? "LeftFootHit" : "RightFootHit", 0.1f, true);
  }
  auto* body = Child(w, "BodyCollider", spine1, {})->AddComponent<eng::CapsuleCollider>();
  body->radius = 0.2f;
  body->height = 0.7f;
  body->isTrigger = true;
  body->gameObject()->tag = "BodyP1";
  AddSphere(w, head, "HeadCollider", 0.12f, true);
  for (eng::GameObject* bone : bones) {
    auto* c = Child(w, "RagdollCapsule", bone, {})->AddComponent<eng::CapsuleCollider>();
    c->radius = 0.08f;
    c->height = 0.3f;
    // The capsules are created in both variants and merely switched off in one, so the two
    // benchmarks have the same objects and differ in active colliders alone.
    c->SetEnabled(ragdollColliders);
  }
  return root;
}

void Ring(eng::World& w) {
  // Each entry is a centre and a size. The walls are 0.2 thick and centred 3.2 out, so their inner
  // faces lie at 3.1, and a length of 6.6 reaches 3.3 each way to close the corners.
  const eng::Vec3 walls[4][2] = {{{0, 1, 3.2f}, {6.6f, 2, 0.2f}},
                                 {{0, 1, -3.2f}, {6.6f, 2, 0.2f}},
                                 {{3.2f, 1, 0}, {0.2f, 2, 6.6f}},
                                 {{-3.2f, 1, 0}, {0.2f, 2, 6.6f}}};
  for (const auto& wall : walls) Child(w, "Cage", nullptr, wall[0])->AddComponent<eng::BoxCollider>()->size = wall[1];
  // A trigger reaching 1.5 each way in x and z, so both fighters, at z -0.55 and 0.55, stand
  // inside it.
  auto* mid = Child(w, "MidPositionScript", nullptr, {0, 1, 0})->AddComponent<eng::BoxCollider>();
  mid->size = {3, 2, 3};
  mid->isTrigger = true;
  mid->gameObject()->AddComponent<HitCounter>();
}

// Settles the world with whole frames, then drives the physics system directly, so the timed loop
// holds one hand movement and one physics step, without the rest of a frame.
void RunStep(benchmark::State& state, bool ragdollColliders) {
  eng::World world;
  Ring(world);
  eng::GameObject* hand1 = nullptr;
  eng::GameObject* hand2 = nullptr;
  // The roots are 1.1 apart and the solid capsules have radius 0.3, which leaves a gap of 0.5
  // between them.
  eng::GameObject* p1 = Fighter(world, "Player1", -0.55f, 0, ragdollColliders, &hand1);
  Fighter(world, "Player2", 0.55f, 180, ragdollColliders, &hand2);
  auto& physics = world.GetSystem<eng::PhysicsWorld>();
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);  // settled on the floor, every list at size

  long step = 0;
  auto punch = [&] {
    // A jab every 20 steps: the hand reaches 0.45 m forward and back.
    const float reach = 0.45f * std::sin(static_cast<float>(step % 20) / 20.0f * eng::kPi);
    // 0.2 is the hand's rest offset from the forearm. At step 0 the hand is at 0.2, at step 10 it
    // is fully out at 0.65, and at step 20 it is back at 0.2. Only the first fighter punches.
    hand1->transform().localPosition = {0, 0, 0.2f + reach};
    ++step;
  };
  // Two whole jabs before counting starts, so that storage which grows when contacts begin or end
  // has done so already.
  for (int i = 0; i < 40; ++i) {
    punch();
    physics.PhysicsStep();
  }
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    punch();
    physics.PhysicsStep();
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  // A plain total since the world was made, with settling and warm-up included, so it grows with
  // the number of iterations. It shows that contacts happen and is not a rate.
  state.counters["hits"] = static_cast<double>(p1->GetComponent<HitCounter>()->enters);
}

void BM_PhysicsStepFight(benchmark::State& state) { RunStep(state, false); }
void BM_PhysicsStepAllColliders(benchmark::State& state) { RunStep(state, true); }
BENCHMARK(BM_PhysicsStepFight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAllColliders)->Unit(benchmark::kMicrosecond);

// The authored fight scene itself, past the bell with both fighters in it: one physics step with
// every collider the scene has (the rings, the crowd, both rigs with their hit triggers).
void BM_PhysicsStepRealScene(benchmark::State& state) {
  // mkdtemp replaces the X's in place, so this must be a writable array; dir points into it and
  // stays valid as long as it does.
  char pattern[] = "/tmp/mma-physics-XXXXXX";  // the stores of this run only
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    // Marks the benchmark as failed and leaves before the timed loop.
    state.SkipWithError("no temporary data folder");
    return;
  }
  // Has to come before the store calls below, so that DeleteAll clears the stores of this
  // temporary folder and not those of a real one.
  eng::DataFolder::Set(dir);
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::Prefs::SetString("Player1", "Sam_Rookie");
  eng::Prefs::SetString("Player2", "Chidi_Okafor");
  eng::Prefs::SetInt("OptionsFirstTime", 1);
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
  eng::Log::SetConsole(false);
  eng::World world(7);
  world.LoadSceneNow("MMA_GameScene");
  // 1380 whole frames, 23 seconds of game time, because the scene's scripts must run to bring the
  // fight this far.
  for (int i = 0; i < 23 * 60; ++i) world.Step(1.0f / 60.0f);  // the opening to the bell
  auto& physics = world.GetSystem<eng::PhysicsWorld>();
  const long before = bench::gAllocations.load();
  // Steps physics alone; world.Step is not called again, so the figure leaves out the rest of a
  // frame.
  for (auto _ : state) physics.PhysicsStep();
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  // The stores are closed before the folder that holds them is deleted.
  eng::Stores::Close();
  std::error_code ec;
  // With the error code overload a failed removal does not throw, and the result is ignored.
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PhysicsStepRealScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
