/*
 * Checks where Health gets its value and what it does with it: it takes the number from the
 * scene's HealthManager, destroys its object when that is zero, and switches itself off when there
 * is no manager.
 */
#include "match/Health.h"

#include <gtest/gtest.h>

#include "match/HealthManager.h"
#include "platform/World.h"

namespace {

using namespace mma;

eng::GameObject* Referee(eng::World& world) {
  eng::GameObject* ref = world.CreateObject("Ref_AI");
  ref->AddComponent<Health>();
  return ref;
}

void Manager(eng::World& world, float health) {
  eng::GameObject* m = world.CreateObject("HealthManager");
  m->tag = "HealthManager";
  m->AddComponent<HealthManager>()->healthOverride = health;
}

TEST(HealthTest, TakesItsHealthFromTheManagerAndGoesAtZero) {
  {
    eng::World world(1);
    Manager(world, 100);
    eng::GameObject* ref = Referee(world);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ref->destroyed());
    EXPECT_FLOAT_EQ(ref->GetComponent<Health>()->health, 100);
  }
  {
    // A world of its own keeps the manager with 100 out of this case; with 0, a single step is
    // enough to remove the object.
    eng::World world(1);
    Manager(world, 0);
    eng::GameObject* ref = Referee(world);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(ref->destroyed());
  }
}

TEST(HealthTest, WithoutAManagerTheObjectStays) {
  eng::World world(1);
  eng::GameObject* ref = Referee(world);
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(ref->destroyed());
  // With no manager to supply a value, the component has to be off rather than treat the object as
  // having no health left.
  EXPECT_FALSE(ref->GetComponent<Health>()->enabled());
}

}  // namespace
