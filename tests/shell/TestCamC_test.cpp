/*
 * Checks the angle clamp on its own, then drives the camera by hand with far more wheel and mouse
 * input than its limits allow, so that each value has to stop at its bound.
 */
#include "shell/TestCamC.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

TEST(TestCamC, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  } const cases[] = {{-370, -10}, {370, 10}, {-400, -40}, {100, 80}, {-50, -40}, {30, 30}, {730, 80}};
  // Only one turn is taken off: 730 becomes 370, still above 80, and clamps to 80, where a full
  // reduction would give 10.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TestCamC::ClampAngle(c.angle, -40, 80), c.expected) << c.angle;
}

TEST(TestCamC, TheWheelAndTheMouseStayWithinTheirLimits) {
  eng::World world;
  eng::GameObject* target = world.CreateObject("Target");
  auto* cam = world.CreateObject("Cam")->AddComponent<TestCamC>();
  cam->target = target;
  // The first frame runs the start code, which sets the angles checked next.
  world.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(cam->x, 10);
  EXPECT_FLOAT_EQ(cam->y, 8);
  TestCamC::Axes zoomIn;
  zoomIn.scroll = 50;
  for (int i = 0; i < 100; ++i) cam->Move(zoomIn, 1 / 60.0f);
  EXPECT_FLOAT_EQ(cam->distance, 0.5f);
  TestCamC::Axes zoomOut;
  zoomOut.scroll = -50;
  zoomOut.orbit = true;
  zoomOut.mouseY = -20;
  for (int i = 0; i < 100; ++i) cam->Move(zoomOut, 1 / 60.0f);
  EXPECT_FLOAT_EQ(cam->distance, 10);
  EXPECT_FLOAT_EQ(cam->y, 80);
  // Nothing in the way: the camera stands at its distance behind the raised target.
  EXPECT_NEAR(eng::Distance(cam->transform().position(), eng::Vec3(0, 2, 0)), 10, 1e-3);
}

}  // namespace
