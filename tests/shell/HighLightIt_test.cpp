/*
 * Starts a flash on an image, starts it again before it has ended, and checks that the time runs
 * from the second call.
 */
#include "shell/HighLightIt.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/World.h"

namespace {

TEST(HighLightIt, FlashesForItsTimeAndASecondFlashStartsItAgain) {
  eng::World world;
  eng::GameObject* o = world.CreateObject("Flash");
  auto* image = o->AddComponent<eng::Image>();
  auto* flash = o->AddComponent<HighLightIt>();
  world.Step(1 / 60.0f);
  flash->HighLigtIt();
  EXPECT_FLOAT_EQ(image->color.a, 60.0f / 255.0f);
  for (int i = 0; i < 30; ++i) world.Step(1 / 60.0f);
  flash->HighLigtIt();
  // These frames end 1.17 s after the first call but 0.67 s after the second. Ten more make 0.83
  // s, and the flash is over.
  for (int i = 0; i < 40; ++i) world.Step(1 / 60.0f);
  EXPECT_TRUE(flash->StartBool) << "0.67 s into the second flash";
  for (int i = 0; i < 10; ++i) world.Step(1 / 60.0f);
  EXPECT_FALSE(flash->StartBool);
  EXPECT_EQ(image->color, eng::Color(0, 1, 44.0f / 255.0f, 0));
}

}  // namespace
