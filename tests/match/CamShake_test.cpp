/*
 * Checks that the shake moves its target by random offsets within a radius, runs its timer down
 * and puts the target back exactly, and also covers the default target, the default values and the
 * source of random points.
 */
#include "match/CamShake.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

TEST(CamShake, ShakesWithinItsRadiusForItsTimeThenReturns) {
  eng::World world(4);
  eng::GameObject* rig = world.CreateObject("Rig");
  eng::GameObject* cam = world.CreateObject("Cam", rig);
  cam->transform().localPosition = {0, 1, -2};
  auto* shake = rig->AddComponent<mma::CamShake>();
  shake->camTransform = cam;
  // The component was added before camTransform was set, so it is switched off and on to read
  // originalPos from the right object.
  shake->SetEnabled(false);
  shake->SetEnabled(true);  // enabling takes the position to return to
  EXPECT_EQ(shake->originalPos, (eng::Vec3{0, 1, -2}));
  shake->shakeDuration = 0.5f;
  shake->decreaseFactor = 2;  // half a second at twice the pace: 0.25 s

  bool moved = false;
  // A frame takes 2 / 60 s off the 0.5, which therefore lasts 15 frames: the 14 here fall inside
  // the shake, and the 4 after them run past its end.
  for (int f = 0; f < 14; ++f) {
    world.Step(1.0f / 60);
    const float off = eng::Distance(cam->transform().localPosition, shake->originalPos);
    EXPECT_LE(off, shake->shakeAmount + 1e-5f);
    moved |= off > 1e-4f;
  }
  EXPECT_TRUE(moved);
  for (int f = 0; f < 4; ++f) world.Step(1.0f / 60);
  EXPECT_EQ(shake->shakeDuration, 0);
  EXPECT_EQ(cam->transform().localPosition, shake->originalPos);
}

TEST(CamShake, WithoutATargetItShakesItsOwnObject) {
  eng::World world(4);
  eng::GameObject* cam = world.CreateObject("Cam");
  auto* shake = cam->AddComponent<mma::CamShake>();
  EXPECT_EQ(shake->camTransform, cam);
  EXPECT_FLOAT_EQ(shake->shakeAmount, 0.7f);
  EXPECT_FLOAT_EQ(shake->decreaseFactor, 1.0f);
}

TEST(CamShake, RandomPointsStayInsideTheUnitSphere) {
  eng::World world(9);
  float longest = 0;
  for (int i = 0; i < 2000; ++i) longest = std::max(longest, mma::RandomInsideUnitSphere().Length());
  EXPECT_LE(longest, 1.0f);
  // If the points fill the volume evenly, about 27 % lie beyond 0.9 (1 - 0.729), so 2000 draws
  // without one would mean a wrong spread.
  EXPECT_GT(longest, 0.9f);
}

}  // namespace
