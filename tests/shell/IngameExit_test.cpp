/*
 * Checks that the back key works as a button click and that the exit component can restart the
 * fight or ask the world to quit.
 */
#include "shell/IngameExit.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "shell/EXITgame.h"

namespace {

TEST(IngameExit, ABackKeyHeldForASecondClicksOnce) {
  eng::World world;
  eng::GameObject* o = world.CreateObject("Back");
  auto* button = o->AddComponent<eng::Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  o->AddComponent<IngameExit>();
  // Lets the component start before the key goes down.
  world.Step(1 / 60.0f);

  eng::Input::PressKey(eng::KeyCode::Escape);
  // The key is down for 60 frames, yet only the press itself counts, not each frame it is held.
  for (int i = 0; i < 60; ++i) world.Step(1 / 60.0f);
  eng::Input::ReleaseKey(eng::KeyCode::Escape);
  world.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);

  eng::Input::PressKey(eng::KeyCode::Escape);
  world.Step(1 / 60.0f);
  eng::Input::ReleaseKey(eng::KeyCode::Escape);
  world.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 2) << "a new press clicks again";
}

TEST(EXITgame, QuitEndsTheRunAndRestartOpensTheFight) {
  eng::World::RegisterScene("MMA_GameScene", [](eng::World&) {});
  eng::World world;
  auto* exit = world.CreateObject("Exit")->AddComponent<EXITgame>();
  exit->RestartLevel();
  world.Step(1 / 60.0f);
  EXPECT_EQ(world.ActiveSceneName(), "MMA_GameScene");
  // A fresh object is made in the new scene, because the first one belonged to the scene that was
  // left.
  auto* again = world.CreateObject("Exit")->AddComponent<EXITgame>();
  again->ExitGame();
  EXPECT_TRUE(world.quitRequested);
}

}  // namespace
