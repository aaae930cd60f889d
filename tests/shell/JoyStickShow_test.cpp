/*
 * Calls Show before and during a round and checks which objects are active afterwards.
 */
#include "shell/JoyStickShow.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

TEST(JoyStickShow, ShowsTheJoystickAgainOnlyDuringALiveRound) {
  eng::World world(1);
  auto* show = world.CreateObject("Show")->AddComponent<JoyStickShow>();
  eng::GameObject* stick = world.CreateObject("Stick");
  eng::GameObject* panel = world.CreateObject("Panel");
  stick->SetActive(false);
  show->ShowList = {stick};
  show->HideList = {panel};
  show->Show();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(stick->activeSelf());
  // HideList was hidden without this flag, while ShowList waits for it. The panel is shown again
  // to prove it gets hidden in both states.
  show->Playing_Bool = true;
  panel->SetActive(true);
  show->Show();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(stick->activeSelf());
}

}  // namespace
