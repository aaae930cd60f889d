/*
 * Steps a BaseSquence object frame by frame and checks that its textures appear in list order,
 * each once, and that the object then ends by being destroyed or hidden, as the destroy flag says.
 */
#include "match/BaseSquence.h"

#include <gtest/gtest.h>

#include "platform/Material.h"
#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

class BaseSquenceTest : public ::testing::TestWithParam<bool> {};

TEST_P(BaseSquenceTest, PlaysEachTextureOnceThenEnds) {
  const bool destroy = GetParam();
  eng::World world(1);
  eng::Material* m = world.GetSystem<eng::RenderSystem>().NewMaterial(eng::Material("Flash"));
  eng::GameObject* o = world.CreateObject("Flash");
  auto* seq = o->AddComponent<BaseSquence>();
  seq->SquenceMaterial = m;
  seq->destroy = destroy;
  for (int i = 0; i < 3; ++i) seq->Sequenz.push_back(eng::Textures::Add("SequenceTest/" + std::to_string(i)));
  std::vector<const eng::Texture*> shown;
  // Stops at either way of ending; the 30 frames, half a second, are a cap so that a sequence that
  // does not end fails the checks below instead of hanging.
  for (int f = 0; f < 30 && !o->destroyed() && o->activeSelf(); ++f) {
    world.Step(kFrame);
    // A texture can stay for several frames, so just a change is recorded; a replay from the start
    // would add a fourth entry.
    if (m->mainTexture() && (shown.empty() || shown.back() != m->mainTexture())) shown.push_back(m->mainTexture());
    if (f == 2) EXPECT_EQ(m->mainTexture(), nullptr) << "the first texture comes 0.05 s after start";
  }
  EXPECT_EQ(shown, seq->Sequenz);
  EXPECT_EQ(o->destroyed(), destroy);
  EXPECT_EQ(o->activeSelf(), destroy);  // a destroyed object is gone without being hidden
  EXPECT_LE(world.clock.time, 0.25 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(EndOfTheBook, BaseSquenceTest, ::testing::Bool());

}  // namespace
