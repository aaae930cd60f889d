#include "shell/ShowObjects.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// The hide list goes first, so an object on both lists ends up shown.
TEST(ShowObjects, HidesThenShowsSoAnObjectOnBothListsIsShown) {
  eng::World world(1);
  eng::GameObject* panel = world.CreateObject("Panel");
  eng::GameObject* button = world.CreateObject("Button");
  eng::GameObject* both = world.CreateObject("Both");
  panel->SetActive(false);
  auto* show = world.CreateObject("Switch")->AddComponent<ShowObjects>();
  show->ShowList = {panel, both, nullptr};
  show->HideList = {button, both, nullptr};
  show->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(both->activeSelf());
}

}  // namespace
