/*
 * Turns a light at a given height and compares its brightness with the value worked out by hand,
 * in a new world for each case.
 */
#include "shell/SunScript.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

TEST(SunScript, BrightensWithTheTurnAndKeepsItsStartAtHeightZero) {
  struct Case {
    // The second case comes to 0.55 + 0.043 = 0.593.
    float height, yaw, expected;
  } const cases[] = {
      {10, 10, 0.55f},                                 // r = y: start - 0.45
      {10, 60, 1.0f - 0.45f + 0.43f * 50 / 10 / 50},  // half a turn of brightening
      {0, 60, 1.0f},                                   // no division by zero
  };
  for (const Case& c : cases) {
    eng::World world;
    eng::GameObject* o = world.CreateObject("Sun");
    o->transform().SetPosition(eng::Vec3(0, c.height, 0));
    auto* light = o->AddComponent<eng::Light>();
    light->intensity = 1.0f;
    o->AddComponent<SunScript>();
    // This frame lets the script start with the light unturned; the turn has to come after it.
    world.Step(1 / 60.0f);
    o->transform().SetRotation(eng::Quat::Euler(0, c.yaw, 0));
    world.Step(1 / 60.0f);
    EXPECT_NEAR(light->intensity, c.expected, 1e-4) << c.height << " " << c.yaw;
  }
}

}  // namespace
