/*
 * Checks how a model and a canvas adapt to screens narrower or wider than 16:9. Each row sets a
 * resolution, wakes an object that carries both components and compares scale, position and the
 * canvas match value after one frame.
 */
#include "shell/RePosition3D_Object.h"

#include <gtest/gtest.h>

#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "shell/Canvas_Scaler.h"

namespace {

struct Case {
  int width, height;
  bool notInStore;
  float scale;     // of a unit scale
  // At 4:3 this is (4/3) / (16/9) = 0.75. At 2340x1080 the ratio (16/9) / (2340/1080) is 0.820513,
  // and the expected 0.910256 lies halfway between that and 1.
  float position;  // of x = 1
  float match;
};

TEST(RePosition3D_Object, AdaptsToTheScreenShapeAgainstSixteenByNine) {
  const Case cases[] = {
      {1920, 1080, false, 1.0f, 1.0f, 0},               // exactly 16:9 changes nothing
      {1024, 768, false, 0.83333f, 0.75f, 0},           // 4:3: higher
      {1024, 768, true, 1.0f, 0.75f, 0},                // in a store the scale stays
      {2340, 1080, true, 0.910256f / 1.2f, 0.910256f, 1},  // wider: only for a store's model
      {2340, 1080, false, 1.0f, 1.0f, 1},
  };
  for (const Case& c : cases) {
    eng::World world;
    // Set before the object is activated, so the components find the new shape when they wake.
    eng::Screen::SetResolution(c.width, c.height);
    eng::GameObject* o = world.CreateObject("Model");
    o->SetActive(false);
    o->transform().SetPosition(eng::Vec3(1, 0, 0));
    o->AddComponent<RePosition3D_Object>()->notInStore = c.notInStore;
    auto* scaler = o->AddComponent<eng::CanvasScaler>();
    o->AddComponent<Canvas_Scaler>();
    o->SetActive(true);
    world.Step(1 / 60.0f);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(o->transform().localScale.x, c.scale, 1e-3) << at;
    EXPECT_NEAR(o->transform().position().x, c.position, 1e-3) << at;
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << at;
  }
}

}  // namespace
