#include "fighters/MidPosition.h"

#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace {

// The ring-centre trigger and fighters moved in and out of it by the physics steps.
class MidPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject* centre = world.CreateObject("RingCenter");
    auto* box = centre->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {3, 2, 3};
    box->center = {0, 1, 0};
    mid = centre->AddComponent<mma::MidPosition>();
  }
  eng::GameObject* Fighter(const char* tag, eng::Vec3 at) {
    eng::GameObject* o = world.CreateObject(tag);
    o->tag = tag;
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    o->AddComponent<eng::CapsuleCollider>()->radius = 0.3f;
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
  eng::World world{1};
  mma::MidPosition* mid = nullptr;
};

TEST_F(MidPositionTest, CountsFightersInsideAndHoldsTheBounds) {
  eng::GameObject* p1 = Fighter("Player1", {0, 0, -0.6f});
  eng::GameObject* p2 = Fighter("Player2", {0, 0, 0.6f});
  Fighter("Untagged", {0.5f, 0, 0});  // the referee counts for nothing
  Frames(2);
  EXPECT_EQ(mid->PlayersInTheRing, 2);
  EXPECT_TRUE(mid->Player1InsideBool);

  // A third fighter tagged "Player2" keeps the count at 2.
  Fighter("Player2", {0.8f, 0, 0.2f});
  Frames(2);
  EXPECT_EQ(mid->PlayersInTheRing, 2);

  p1->transform().SetPosition({6, 0, 0});
  Frames(2);
  EXPECT_EQ(mid->PlayersInTheRing, 1);
  EXPECT_FALSE(mid->Player1InsideBool);
  p2->transform().SetPosition({-6, 0, 0});
  Frames(2);
  EXPECT_EQ(mid->PlayersInTheRing, 0);  // the uncounted third "Player2" is still inside
}

TEST_F(MidPositionTest, ResetCountsTheFightersAfresh) {
  Fighter("Player1", {0, 0, -0.6f});
  Fighter("Player2", {0, 0, 0.6f});
  Frames(2);
  mid->PlayersInTheRing = 5;  // a count gone wrong
  mid->ResetFunc();
  EXPECT_EQ(mid->PlayersInTheRing, 0);
  Frames(5);
  EXPECT_EQ(mid->PlayersInTheRing, 0);  // the trigger is off for 0.35 s
  Frames(20);
  EXPECT_EQ(mid->PlayersInTheRing, 2);
}

}  // namespace
