/*
 * Checks a camera that aims in two stages. InstantRotation picks the fighter, true for player 1,
 * and turns to the fighter's own position at once; each world step checked after that aims at the
 * same fighter's head, wherever it has moved.
 */
#include "match/GettingUpCam.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// Compares unit directions, so the distance to the target plays no part.
void ExpectLooksAt(const eng::GameObject& cam, const eng::Vec3& target) {
  const eng::Vec3 want = (target - cam.transform().position()).Normalized();
  const eng::Vec3 got = cam.transform().forward();
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(GettingUpCam, TurnsToTheDownedFighterThenKeepsOnItsHead) {
  eng::World world(1);
  eng::GameObject* p1 = world.CreateObject("Player1");
  p1->transform().SetPosition({2, 0, 0});
  eng::GameObject* head1 = world.CreateObject("Head1", p1);
  head1->transform().localPosition = {0, 0.4f, 0.3f};  // lying down
  eng::GameObject* p2 = world.CreateObject("Player2");
  p2->transform().SetPosition({-2, 0, 1});
  eng::GameObject* head2 = world.CreateObject("Head2", p2);
  head2->transform().localPosition = {0, 1.7f, 0};
  eng::GameObject* cam = world.CreateObject("GettingUpCam");
  cam->transform().SetPosition({0, 1.5f, -4});
  auto* watch = cam->AddComponent<mma::GettingUpCam>();
  watch->Player1GO = p1;
  watch->Player2GO = p2;
  watch->HeadPlayer1GO = head1;
  watch->HeadPlayer2GO = head2;

  watch->InstantRotation(true);  // the player is down
  EXPECT_TRUE(watch->LookAtPlayer1Bool);
  // This has to be checked before a step runs, because the next step already moves the aim from
  // the body at height 0 to the head at 0.4.
  ExpectLooksAt(*cam, p1->transform().position());
  world.Step(1.0f / 60);
  ExpectLooksAt(*cam, head1->transform().position());
  // Getting up: the head rises and the camera follows it.
  head1->transform().localPosition = {0, 1.7f, 0};
  world.Step(1.0f / 60);
  ExpectLooksAt(*cam, head1->transform().position());

  // The same method called by name with an integer argument: 0 counts as false and switches the
  // camera to player 2.
  ASSERT_TRUE(watch->Call("InstantRotation", eng::MessageArg::Int(0)));
  ExpectLooksAt(*cam, p2->transform().position());
  world.Step(1.0f / 60);
  ExpectLooksAt(*cam, head2->transform().position());
}

}  // namespace
