// One frame of a fight: both fighters on the fighter rig and its controller, in reach of each
// other, throwing jabs, hooks and body punches that land on the other's body collider, with
// stamina and life falling and regenerating.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "fighters/Controller.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/HitScript.h"
#include "fighters/InputScript.h"
#include "fighters/Moves.h"
#include "fighters/RecieveAnimationState.h"
#include "fighters/TouchScript.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/Joystick.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

namespace {

// Non-owning pointers to the parts of one fighter, gathered by Make so that Pair, Drive and the
// counters need no lookups. hands[0] is the left hand and hands[1] the right.
struct Fighter {
  eng::GameObject* root = nullptr;
  eng::Animator* anim = nullptr;
  mma::HealthScript* health = nullptr;
  mma::InputScript* input = nullptr;
  mma::HitScript* hands[2] = {};
};

// Hangs a trigger sphere with a HitScript on a bone, as an object of its own. When the bone path
// is not found the sphere goes on the fighter's root, so the caller gets a HitScript either way,
// though one that no longer follows the hand.
mma::HitScript* Hand(eng::World& world, eng::GameObject* fighter, const char* bone) {
  eng::Transform* t = fighter->transform().Find(std::string("Hips/Spine/Chest/") + bone);
  eng::GameObject* o = world.CreateObject(std::string(bone) + "Hit", t ? t->gameObject() : fighter);
  auto* s = o->AddComponent<eng::SphereCollider>();
  s->radius = 0.1f;
  s->isTrigger = true;
  return o->AddComponent<mma::HitScript>();
}

// Builds one fighter and wires everything that concerns it alone; links to the opponent wait for
// Pair, since the other fighter may not exist yet. The ai flag also chooses the Player1 or Player2
// names and tags.
Fighter Make(eng::World& world, bool ai, float z, float yaw, const std::vector<Moves*>& moves) {
  Fighter f;
  f.root = world.Instantiate(*eng::Resources::Load("Rigs/Fighter"), eng::Vec3{0, 0, z}, eng::Quat::Euler(0, yaw, 0));
  f.root->name = f.root->tag = ai ? "Player2" : "Player1";
  auto* rb = f.root->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, so neither falling nor the blows' contacts push the root out of
  // reach.
  rb->isKinematic = true;
  rb->useGravity = false;
  // Root motion would walk the fighters apart over a long run; they stand their ground here.
  f.anim = f.root->GetComponent<eng::Animator>();
  f.anim->applyRootMotion = false;
  eng::GameObject* body = world.CreateObject("Body", f.root);
  // The tag on the collider's own object says whose body it is, apart from the root's Player1 or
  // Player2 tag.
  body->tag = ai ? "BodyP2" : "BodyP1";
  auto* capsule = body->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // Half the height, so the 1.8 capsule stands on the root's origin and spans 0 to 1.8.
  capsule->center = eng::Vec3{0, 0.9f, 0};
  f.hands[0] = Hand(world, f.root, "LeftHand");
  f.hands[1] = Hand(world, f.root, "RightHand");
  f.health = f.root->AddComponent<mma::HealthScript>();
  f.input = f.root->AddComponent<mma::InputScript>();
  f.root->AddComponent<mma::RecieveAnimationState>();
  f.health->AIBool = ai;
  f.health->StartLife = 1e9f;  // nobody goes down during the measurement
  f.health->StopKnockDownAgain = true;  // nor is knocked down by the blows piling up, which ends the exchange
  f.health->StartEnergy = 500;
  f.health->PlayerSpeed = 1;
  f.health->PlayerAnimator = f.anim;
  f.input->AI_Bool = ai;
  f.input->PlayerAnimator = f.anim;
  f.input->HealthScript = f.health;
  f.input->MyLeftHand = f.hands[0];
  f.input->MyRightHand = f.hands[1];
  // All 300 entries are equal, so whichever one a blow reads, the result is the same.
  f.input->AttackListDmg2.assign(300, -50.0f);
  f.input->MoveList = moves;
  // The hands were made before the InputScript was added, so their link back to it is set here.
  for (mma::HitScript* h : f.hands) {
    h->InputScript = f.input;
    h->AI_Bool = ai;
  }
  return f;
}

// Links one direction only: a learns about b, and a's hands are pointed at b's health. It has to
// be called a second time with the arguments swapped.
void Pair(Fighter& a, Fighter& b) {
  a.health->Other_Inputscript = b.input;
  a.health->OtherPlayerAnimC = b.anim;
  a.input->OtherPlayerAnimC = b.anim;
  for (mma::HitScript* h : a.hands) h->otherHealthScript = b.health;
}

// Throws the next blow of a fixed sequence whenever the fighter stands idle.
void Drive(Fighter& f, int& next) {
  static constexpr int kBlows[] = {1, 4, 2, 5, 7, 10, 3, 8};
  // Drive never clears Attack itself. The next blow waits until the fight's own components have
  // set it back to 0 and the animator is in idle again, so no blow cuts another short.
  if (f.anim->GetInteger("Attack") != 0 || !f.anim->GetCurrentStateInfo(0).IsName("idle")) return;
  f.anim->SetInteger("Attack", kBlows[next]);
  // Keeps next within the eight entries of kBlows; the caller must start it between 0 and 7.
  next = (next + 1) % 8;
}

// Runs the same fight with the fight log on or off, so the difference between the two benchmarks
// is the cost of logging.
void FightFrames(benchmark::State& state, bool logging) {
  mma::FightLog::SetEnabled(logging);
  eng::World world(3);
  eng::GameObject* movesGO = world.CreateObject("MoveList");
  std::vector<Moves*> moves;
  // 45 entries, indices 0 to 44, all with the same cost and knockout value. Both fighters get the
  // same Moves objects, so a change to one entry affects both.
  for (int i = 0; i <= 44; ++i) {
    auto* m = movesGO->AddComponent<Moves>();
    m->KnockoutValue = 1;
    m->EnergyCost = 4;
    moves.push_back(m);
  }
  Fighter p1 = Make(world, false, 0, 0, moves);
  // Placed 1.2 in front of the first fighter and turned by 180 degrees to face it.
  Fighter p2 = Make(world, true, 1.2f, 180, moves);
  Pair(p1, p2);
  Pair(p2, p1);
  eng::GameObject* controllerGO = world.CreateObject("Controller");
  auto* controller = controllerGO->AddComponent<mma::Controller>();
  auto* touch = controllerGO->AddComponent<mma::TouchScript>();
  // The Controller and TouchScript act for the first fighter; the second appears only as the
  // opponent.
  controller->PlayerAnimator = touch->PlayerAnimator = p1.anim;
  controller->OtherPlayerAnimC = p2.anim;
  controller->OtherPlayerInputScript = p2.input;
  touch->HealthScriptS = p1.health;
  world.CreateObject("Movement")->AddComponent<eng::Joystick>();

  if (std::getenv("MMA_BENCH_LOG")) eng::Log::SetConsole(true);
  // Both walk the same cycle of blows from different places: the first fighter opens with 1, the
  // second with kBlows[3], which is 5, so they do not mirror each other.
  int n1 = 0, n2 = 3;
  for (int i = 0; i < 600; ++i) {  // warm up: every state, clip and contact pair seen once
    Drive(p1, n1);
    Drive(p2, n2);
    world.Step(1.0f / 60.0f);
  }
  // The punch counters are running totals that already include the warm-up, so their values here
  // are subtracted at the end.
  const int punchesBefore = p1.input->TotalPunches + p2.input->TotalPunches;
  const int startedBefore = p1.input->TotalPunchesStarted + p2.input->TotalPunchesStarted;
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    Drive(p1, n1);
    Drive(p2, n2);
    world.Step(1.0f / 60.0f);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::gAllocations.load() - before) / frames;
  // Blows per game second, not per second of wall time: 3 blows started in 120 frames give 3 * 60
  // / 120 = 1.5.
  state.counters["started_per_second"] =
      static_cast<double>(p1.input->TotalPunchesStarted + p2.input->TotalPunchesStarted - startedBefore) * 60.0 / frames;
  // Set against the started figure, this shows whether the blows still connect; near 0 the frame
  // time would describe a fight without hits.
  state.counters["landed_per_second"] =
      static_cast<double>(p1.input->TotalPunches + p2.input->TotalPunches - punchesBefore) * 60.0 / frames;
  // The switch lies outside the world and outlives it, so it is turned back on whatever this run
  // used.
  mma::FightLog::SetEnabled(true);
}

void BM_FightFrame(benchmark::State& state) { FightFrames(state, false); }
void BM_FightFrameLogged(benchmark::State& state) { FightFrames(state, true); }
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFrameLogged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
