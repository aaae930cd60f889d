/*
 * Runs the light tint through its cycle of red, blue and white, 2.5 seconds each, sampling 0.05 s
 * either side of the first change.
 */
#include "match/ColorScript.h"

#include <gtest/gtest.h>

#include "platform/Material.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

TEST(ColorScriptTest, RedAtOnceThenBlueAfterTwoAndAHalfSecondsThenWhite) {
  eng::World world(1);
  eng::Material* light = world.GetSystem<eng::RenderSystem>().NewMaterial(eng::Material("Light"));
  auto* tint = world.CreateObject("Spot")->AddComponent<ColorScript>();
  tint->LightMaterial = light;
  auto at = [&] { return light->GetColor("_TintColor"); };
  world.Step(kFrame);
  EXPECT_EQ(at(), (eng::Color{1, 0, 0, 1}));
  float t = kFrame;
  auto runTo = [&](float until) {
    while (t < until) {
      world.Step(kFrame);
      t += kFrame;
    }
  };
  runTo(2.45f);
  EXPECT_EQ(at(), (eng::Color{1, 0, 0, 1}));
  runTo(2.55f);
  EXPECT_EQ(at(), (eng::Color{0, 0, 1, 1}));
  runTo(5.05f);
  EXPECT_EQ(at(), (eng::Color{1, 1, 1, 1}));
  runTo(7.55f);
  EXPECT_EQ(at(), (eng::Color{1, 0, 0, 1}));
  // Paused, the cycle waits.
  eng::Time::SetTimeScale(0);
  // Running t from 7.55 to 12 covers 4.45 s, longer than one 2.5 s phase, so a cycle that ignored
  // the time scale would have left red.
  runTo(12.0f);
  EXPECT_EQ(at(), (eng::Color{1, 0, 0, 1}));
  // The time scale is static, so it is put back for the tests that follow.
  eng::Time::SetTimeScale(1);
}

}  // namespace
