#include "shell/UI_Sequence.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// Restarting a hidden sequence shows it again from its first frame.
TEST(UI_Sequence, RestartShowsAHiddenSequenceFromItsFirstFrame) {
  eng::World world(1);
  eng::GameObject* o = world.CreateObject("Flash");
  auto* sequence = o->AddComponent<UI_Sequence>();
  sequence->CounterInt = 7;
  sequence->Timer = 0.3f;
  o->SetActive(false);
  sequence->BlizzardFunc();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(sequence->CounterInt, 0);
  EXPECT_EQ(sequence->Timer, 0);
}

}  // namespace
