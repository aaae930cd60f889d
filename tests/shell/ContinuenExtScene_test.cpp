/*
 * Checks two timed scene changes by stepping a world at 60 frames a second and reading the active
 * scene's name. The change from "EmptyScene" is chosen by the pref Send_Multiplayer, the one from
 * "ReturnStage" by the stored game mode. Both tests register the target scenes first, so that the
 * world can load them by name. The pref and the mode live outside the world, so each case sets
 * them before it makes its own world.
 */
#include "shell/ContinuenExtScene.h"

#include <gtest/gtest.h>

#include "modes/GameMode.h"
#include "modes/LoadLevel.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "shell/AutoReturnToScene.h"

namespace {

using eng::Prefs;

// The heavy scenes after "EmptyScene" are stood in for by empty ones in this binary.
void RegisterNextScenes() {
  for (const char* name : {"MMA_GameScene", "MultiPlayerSelection", "Career", "Multiplayer", "ReturnStage"}) {
    eng::World::RegisterScene(name, [](eng::World&) {});
  }
}

TEST(ContinuenExtScene, EmptySceneHandsOnByTheFlagAndClearsItBothWays) {
  RegisterNextScenes();
  // Just the value 1 leads to MultiPlayerSelection. The 7 shows that other non-zero values count
  // like 0.
  struct Case {
    int flag;
    const char* next;
  } const cases[] = {{1, "MultiPlayerSelection"}, {0, "MMA_GameScene"}, {7, "MMA_GameScene"}};
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    Prefs::SetInt("Send_Multiplayer", c.flag);
    eng::World world;
    ASSERT_TRUE(world.LoadSceneNow("EmptyScene"));
    world.Step(1 / 60.0f);
    EXPECT_EQ(Prefs::GetInt("Send_Multiplayer"), 0) << c.flag;
    // With the step above this makes 13 frames, about 0.22 s. The next 12 bring it to 25 frames,
    // about 0.42 s, past the wait.
    for (int i = 0; i < 12; ++i) world.Step(1 / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), "EmptyScene") << "waits 0.3 s";
    for (int i = 0; i < 12; ++i) world.Step(1 / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), c.next) << c.flag;
    EXPECT_EQ(Prefs::GetInt("Send_Multiplayer"), 0);
  }
}

TEST(AutoReturnToScene, ReturnsToTheCareerOrTheLobbyByModeAndStaysOtherwise) {
  RegisterNextScenes();
  struct Case {
    const char* mode;
    const char* after;
  } const cases[] = {{game_mode::kCareer, "Career"},
                     {game_mode::kMultiplayer, "Multiplayer"},
                     {game_mode::kQuickFight, "ReturnStage"}};
  for (const Case& c : cases) {
    game_mode::Write(c.mode);
    eng::World world;
    world.LoadSceneNow("ReturnStage");
    eng::GameObject* joystick = world.CreateObject("Movement");
    eng::GameObject* o = world.CreateObject("Return");
    o->AddComponent<LoadLevel>();
    auto* back = o->AddComponent<AutoReturnToScene>();
    back->joystickGO = joystick;
    world.Step(1 / 60.0f);
    EXPECT_FALSE(joystick->activeSelf());
    // 141 frames in all are 2.35 s, still too early. Up to 30 more reach 2.85 s, and that loop
    // stops as soon as the scene changes.
    for (int i = 0; i < 140; ++i) world.Step(1 / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), "ReturnStage") << c.mode << ": not before 2.5 s";
    for (int i = 0; i < 30 && world.ActiveSceneName() == "ReturnStage"; ++i) world.Step(1 / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), c.after) << c.mode;
    // The old pointers are used only if the scene stayed, since a scene change can take their
    // objects away. ReturnTime then brings back the joystick that the first step hid.
    if (world.ActiveSceneName() == "ReturnStage") {
      back->ReturnTime();
      EXPECT_TRUE(joystick->activeSelf());
    }
  }
}

}  // namespace
