// How a physics step grows with the number of colliders: 19, 100, 300 and 1,000 spheres, capsules
// and boxes on a floor grid, a quarter of them triggers and a quarter on kinematic bodies, standing
// still or with the bodies circling. Where Debian's Bullet is found at build time the same shapes in
// the same poses go through its collision world too (benchmark only; the game never links it).
//
//   build/release/bench/physics_scale_bench --benchmark_filter=Scale
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

#ifdef MMA_WITH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

// One collider of the layout: a grid 0.9 m apart, so neighbours overlap now and then.
struct Item {
  enum class Shape { Sphere, Capsule, Box } shape;
  eng::Vec3 home;
  bool trigger, body;
};

std::vector<Item> Layout(int n) {
  std::vector<Item> items;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int k = 0; k < n; ++k) {
    Item it;
    it.shape = static_cast<Item::Shape>(k % 3);
    it.home = {static_cast<float>(k % side) * 0.9f, 1.0f, static_cast<float>(k / side) * 0.9f};
    it.trigger = k % 4 == 0;
    it.body = k % 4 == 1;
    items.push_back(it);
  }
  return items;
}

// Where the k-th body stands at a step: a circle of half a metre around its home.
eng::Vec3 Pose(const Item& it, int k, long step) {
  const float a = static_cast<float>(step) * 0.05f + static_cast<float>(k);
  return {it.home.x + 0.5f * std::cos(a), it.home.y, it.home.z + 0.5f * std::sin(a)};
}

void BM_ScaleEngine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  eng::World world;
  auto& physics = world.GetSystem<eng::PhysicsWorld>();
  physics.floorEnabled = false;
  const std::vector<Item> items = Layout(n);
  std::vector<eng::GameObject*> bodies;
  std::vector<int> bodyItem;
  for (int k = 0; k < n; ++k) {
    const Item& it = items[static_cast<size_t>(k)];
    eng::GameObject* o = world.CreateObject("Item");
    o->transform().localPosition = it.home;
    eng::Collider* c = nullptr;
    switch (it.shape) {
      case Item::Shape::Sphere: {
        auto* s = o->AddComponent<eng::SphereCollider>();
        s->radius = 0.35f;
        c = s;
        break;
      }
      case Item::Shape::Capsule: {
        auto* s = o->AddComponent<eng::CapsuleCollider>();
        s->radius = 0.25f;
        s->height = 1.0f;
        c = s;
        break;
      }
      case Item::Shape::Box:
        c = o->AddComponent<eng::BoxCollider>();
        static_cast<eng::BoxCollider*>(c)->size = {0.6f, 0.6f, 0.6f};
        break;
    }
    c->isTrigger = it.trigger;
    if (it.body) {
      o->AddComponent<eng::Rigidbody>()->isKinematic = true;
      bodies.push_back(o);
      bodyItem.push_back(k);
    }
  }
  world.Step(1.0f / 60.0f);  // every component started and registered
  long step = 0;
  auto move = [&] {
    if (!moving) return;
    for (size_t b = 0; b < bodies.size(); ++b) {
      const int k = bodyItem[b];
      bodies[b]->transform().localPosition = Pose(items[static_cast<size_t>(k)], k, step);
    }
    ++step;
  };
  for (int i = 0; i < 20; ++i) {
    move();
    physics.PhysicsStep();
  }
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    move();
    physics.PhysicsStep();
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["trigger_pairs"] = static_cast<double>(physics.triggerPairCount());
}
BENCHMARK(BM_ScaleEngine)
    ->ArgsProduct({{19, 100, 300, 1000}, {0, 1}})
    ->ArgNames({"colliders", "moving"})
    ->Unit(benchmark::kMicrosecond);

#ifdef MMA_WITH_BULLET
// The same shapes in Bullet's collision world (dynamic AABB tree broadphase), static-static pairs
// filtered out as the engine does; one step is the discrete collision detection.
void BM_ScaleBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  const std::vector<Item> items = Layout(n);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<int> bodyItem;
  for (int k = 0; k < n; ++k) {
    const Item& it = items[static_cast<size_t>(k)];
    switch (it.shape) {
      case Item::Shape::Sphere: shapes.push_back(std::make_unique<btSphereShape>(0.35f)); break;
      case Item::Shape::Capsule: shapes.push_back(std::make_unique<btCapsuleShape>(0.25f, 0.5f)); break;
      case Item::Shape::Box: shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f))); break;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(it.home.x, it.home.y, it.home.z));
    o->setWorldTransform(t);
    if (it.trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (it.body) {
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      o->setActivationState(DISABLE_DEACTIVATION);
      world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      bodyItem.push_back(static_cast<int>(objects.size()));
    } else {
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    objects.push_back(std::move(o));
  }
  long step = 0;
  auto move = [&] {
    if (!moving) return;
    for (int k : bodyItem) {
      const eng::Vec3 p = Pose(items[static_cast<size_t>(k)], k, step);
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(p.x, p.y, p.z));
      objects[static_cast<size_t>(k)]->setWorldTransform(t);
    }
    ++step;
  };
  for (int i = 0; i < 20; ++i) {
    move();
    world.performDiscreteCollisionDetection();
  }
  for (auto _ : state) {
    move();
    world.performDiscreteCollisionDetection();
  }
  int touching = 0;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
  state.counters["colliders"] = n;
  state.counters["touching_pairs"] = touching;
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_ScaleBullet)
    ->ArgsProduct({{19, 100, 300, 1000}, {0, 1}})
    ->ArgNames({"colliders", "moving"})
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
