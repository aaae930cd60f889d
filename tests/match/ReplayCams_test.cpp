/*
 * Checks that the replay camera turns towards the winner's head, covering in each frame a share of
 * the remaining angle equal to the frame time, and that it swings to the other head when the
 * winner flag changes.
 */
#include "match/ReplayCams.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// The angle still to turn: 0 means the camera looks straight at the head.
float AngleToHead(const eng::GameObject& cam, const eng::GameObject& head) {
  const eng::Quat want = eng::Quat::LookRotation(head.transform().position() - cam.transform().position());
  return eng::Angle(cam.transform().rotation(), want);
}

TEST(ReplayCams, TurnsTowardTheWinnersHeadByTheFrameTime) {
  eng::World world(1);
  eng::GameObject* head1 = world.CreateObject("Head1");
  head1->transform().SetPosition({3, 1.7f, 0});
  eng::GameObject* head2 = world.CreateObject("Head2");
  head2->transform().SetPosition({-3, 1.7f, 0});
  eng::GameObject* cam = world.CreateObject("ReplayCam");
  cam->transform().SetPosition({0, 1.5f, -5});
  auto* replay = cam->AddComponent<mma::ReplayCams>();
  replay->Player1Head = head1;
  replay->Player2Head = head2;
  replay->Player1WinsBool = true;

  const float before = AngleToHead(*cam, *head1);
  world.Step(1.0f / 60);
  const float after = AngleToHead(*cam, *head1);
  // One frame covers 1/60 of the remaining turn.
  EXPECT_NEAR(after, before * (1 - 1.0f / 60), 0.05f);
  // A slow frame covers more of it.
  const float beforeSlow = after;
  world.Step(0.25f);
  // A frame of 0.25 s covers a quarter of the turn, so three quarters are left.
  EXPECT_NEAR(AngleToHead(*cam, *head1), beforeSlow * 0.75f, 0.1f);
  // Each frame leaves 59/60 of the angle, so after 600 frames about 0.00004 of it remains.
  for (int f = 0; f < 600; ++f) world.Step(1.0f / 60);
  EXPECT_LT(AngleToHead(*cam, *head1), 0.5f);

  replay->Player1WinsBool = false;
  for (int f = 0; f < 600; ++f) world.Step(1.0f / 60);
  EXPECT_LT(AngleToHead(*cam, *head2), 0.5f);
}

}  // namespace
