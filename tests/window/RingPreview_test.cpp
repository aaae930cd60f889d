/*
 * Runs the ring preview scene without a window and checks its state instead of pixels. Stepping
 * comes first, because punches, life and positions are all read from the world it leaves behind.
 */
#include "window/RingPreview.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "window/PreviewSparring.h"
#include "window/SceneShapes.h"

namespace {

TEST(RingPreview, FightersSparAndTheirBarsShowWhatIsLeft) {
  eng::World world(3);
  ASSERT_TRUE(world.LoadSceneNow(eng::kRingPreviewScene));
  // 180 steps of 1/60 make three seconds, time enough for three punches from each fighter and some
  // lost life.
  for (int f = 0; f < 180; ++f) world.Step(1.0f / 60);

  ASSERT_NE(eng::Camera::main(), nullptr);
  for (const char* name : {"Player1", "Player2"}) {
    eng::GameObject* fighter = world.Find(name);
    ASSERT_NE(fighter, nullptr) << name;
    const auto* sparring = fighter->GetComponent<eng::PreviewSparring>();
    ASSERT_NE(sparring, nullptr);
    EXPECT_GE(sparring->punches(), 3) << name;
    ASSERT_NE(sparring->LifeBar, nullptr);
    EXPECT_LT(sparring->Life, 1.0f) << name;
    EXPECT_FLOAT_EQ(sparring->LifeBar->fillAmount(), sparring->Life);
  }

  // Both fighters and the referee are drawn as rigs, and each stands inside the camera's view.
  eng::SceneShapes shapes;
  shapes.Collect(world);
  // A set, since one object may own several shapes.
  std::set<const eng::GameObject*> drawn;
  for (const auto& s : shapes.shapes()) drawn.insert(s.object);
  for (const char* name : {"Player1", "Player2", "Referee"}) {
    eng::GameObject* o = world.Find(name);
    EXPECT_TRUE(drawn.count(o)) << name;
    // Aims one unit above the feet. Viewport x runs from 0 to 1 across the picture, and a positive
    // z means in front of the camera.
    const eng::Vec3 v = eng::Camera::main()->WorldToViewportPoint(o->transform().position() + eng::Vec3{0, 1, 0});
    EXPECT_GT(v.z, 0) << name;
    EXPECT_GT(v.x, 0.1f) << name;
    EXPECT_LT(v.x, 0.9f) << name;
  }
}

}  // namespace
