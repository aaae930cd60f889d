/*
 * Builds a small ring with two fighters and lets the first one punch on a touch or a timer.
 * ArenaDriver sets the animator's "Attack" number, and trigger spheres on the hands report to
 * ArenaHitLogger when they enter the other fighter's body. Tags tie the parts together: each hand
 * looks for the body tag of the opponent.
 */
#include "app/TestArena.h"

#include <string>

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

namespace app {

MMA_REGISTER_COMPONENT(ArenaDriver) {
  b.Field("AttackId", &ArenaDriver::AttackId).Field("AutoPunchSeconds", &ArenaDriver::AutoPunchSeconds);
  b.Method("AttackFunction", &ArenaDriver::AttackFunction);
}
MMA_REGISTER_COMPONENT(ArenaHitLogger) {
  b.Field("BodyTag", &ArenaHitLogger::BodyTag).Field("Quiet", &ArenaHitLogger::Quiet);
}

void ArenaDriver::Start() { animator_ = GetComponent<eng::Animator>(); }

void ArenaDriver::Update() {
  if (!animator_) return;
  // The number set by a punch is put back to 0 on the next Update, so one touch does not keep
  // asking for attacks. A new punch in that same Update sets it again below.
  if (resetAttack_) {
    animator_->SetInteger("Attack", 0);
    resetAttack_ = false;
  }
  bool punch = false;
  for (int i = 0; i < eng::Input::touchCount(); ++i) {
    // Several fingers landing in one frame still make one punch.
    if (eng::Input::GetTouch(i).phase == eng::TouchPhase::Began) punch = true;
  }
  if (AutoPunchSeconds > 0.0f) {
    sinceAuto_ += eng::Time::deltaTime();
    if (sinceAuto_ >= AutoPunchSeconds) {
      // Restarts from zero, so time beyond the interval is dropped and a long frame gives one
      // punch, not several.
      sinceAuto_ = 0.0f;
      punch = true;
    }
  }
  if (!punch) return;
  animator_->SetInteger("Attack", AttackId);
  resetAttack_ = true;
}

void ArenaDriver::AttackFunction(int id) {
  ++Punches;
  // Punches on the timer are counted but not logged, which keeps long automatic runs from filling
  // the log.
  if (AutoPunchSeconds <= 0.0f) eng::Log::Info("Arena: " + name() + " throws attack " + std::to_string(id));
}

void ArenaHitLogger::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject()->CompareTag(BodyTag)) return;
  ++Hits;
  LastHitTime = eng::Time::time();
  if (!Quiet) eng::Log::Info("Arena: " + name() + " lands on " + other.gameObject()->name);
}

namespace {
eng::GameObject* MakeFighter(eng::World& world, const char* name, const char* tag, const char* bodyTag,
                             const char* targetTag, const eng::Vec3& at, float yaw) {
  const eng::Template* rig = eng::Resources::Load("Rigs/Fighter");
  if (!rig) return nullptr;
  eng::GameObject* f = world.Instantiate(*rig, at, eng::Quat::Euler(0, yaw, 0));
  f->name = name;
  f->tag = tag;
  auto* rb = f->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, so physics neither pushes the fighter nor makes it fall.
  rb->isKinematic = true;
  rb->useGravity = false;
  eng::GameObject* body = world.CreateObject("Body", f);
  body->tag = bodyTag;
  auto* capsule = body->AddComponent<eng::CapsuleCollider>();
  // Half of the 1.8 height, so the capsule stands from the floor at 0 up to 1.8.
  capsule->center = {0, 0.9f, 0};
  capsule->height = 1.8f;
  capsule->radius = 0.25f;
  for (const char* hand : {"LeftHand", "RightHand"}) {
    eng::GameObject* h = eng::FindDeepChild(*f, hand);
    if (!h) continue;
    auto* s = h->AddComponent<eng::SphereCollider>();
    s->radius = 0.07f;
    s->isTrigger = true;
    h->AddComponent<ArenaHitLogger>()->BodyTag = targetTag;
  }
  return f;
}
}  // namespace

std::pair<eng::GameObject*, eng::GameObject*> BuildTestArena(eng::World& world, float distance) {
  eng::GameObject* ring = world.CreateObject("Ring");
  const float half = 3.0f;
  const eng::Vec3 walls[] = {{half, 0.6f, 0}, {-half, 0.6f, 0}, {0, 0.6f, half}, {0, 0.6f, -half}};
  for (const eng::Vec3& w : walls) {
    eng::GameObject* rope = world.CreateObject("Ropes", ring);
    rope->transform().localPosition = w;
    // Walls off to the side in x are thin in x and 6 long in z; the other two are turned the other
    // way.
    rope->AddComponent<eng::BoxCollider>()->size = w.x != 0 ? eng::Vec3{0.1f, 1.2f, 2 * half} : eng::Vec3{2 * half, 1.2f, 0.1f};
  }
  // A distance of 1 puts the fighters at z -0.5 and 0.5, and the half turn makes the second face
  // the first.
  eng::GameObject* p1 = MakeFighter(world, "Player1", "Player1", "BodyP1", "BodyP2", {0, 0, -distance / 2}, 0);
  eng::GameObject* p2 = MakeFighter(world, "Player2", "Player2", "BodyP2", "BodyP1", {0, 0, distance / 2}, 180);
  if (p1) p1->AddComponent<ArenaDriver>();
  return {p1, p2};
}

namespace {
// The value is unused; initializing it registers the scene at program start.
const bool kScene = [] {
  eng::World::RegisterScene("TestArena", [](eng::World& w) {
    BuildTestArena(w, 1.0f);
    eng::Log::Info("Arena: two fighters 1 m apart; touch the screen to throw a right jab");
  });
  return true;
}();
}  // namespace

}  // namespace app
