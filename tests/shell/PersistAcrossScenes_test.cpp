/*
 * Checks that the frame-rate display made by the first scene outlives scene changes, while the
 * copy each later scene brings disappears. Both scenes instantiate the same template under the
 * same name, so the tests count tagged objects and compare pointers to tell the survivor from a
 * newcomer. The display itself is the counter's first child, switched by a stored setting or by
 * the options panel.
 */
#include "shell/PersistAcrossScenes.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "shell/AI_Options.h"

namespace {

using eng::Prefs;

// Two scenes that each bring the frame-rate display along, as the game's scenes do.
void RegisterScenes() {
  static const bool once = [] {
    for (const char* name : {"ShellSceneA", "ShellSceneB"}) {
      eng::World::RegisterScene(name, [](eng::World& w) {
        const eng::Template* display = eng::Resources::Load("Shell/FPS_CounterGO");
        ASSERT_NE(display, nullptr);
        w.Instantiate(*display)->name = "FPS_CounterGO";
      });
    }
    return true;
  }();
  (void)once;
}

// Returns the child that is switched on and off, not the counter that persists; null when there is
// no counter.
eng::GameObject* Display(eng::World& w) {
  eng::GameObject* counter = w.Find("FPS_CounterGO");
  return counter ? counter->transform().GetChild(0)->gameObject() : nullptr;
}

TEST(PersistAcrossScenes, OneDisplayLivesAcrossReEnteredScenesShownBySetting) {
  Prefs::DeleteAll();
  RegisterScenes();
  eng::World world;
  world.LoadSceneNow("ShellSceneA");
  world.Step(1 / 60.0f);
  eng::GameObject* first = world.Find("FPS_CounterGO");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(Display(world)->activeSelf()) << "a setting never written hides the display";

  // Starting from scene A, the values lead to A, B, A and A again, so both a change of scene and a
  // re-entry of the same one are covered. Only 2 shows the display; 0 and 1 hide it.
  for (int setting : {2, 1, 0, 2}) {
    Prefs::SetInt("Options_FPSSettings", setting);
    world.LoadScene(setting == 1 ? "ShellSceneB" : "ShellSceneA");
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    EXPECT_EQ(world.FindGameObjectsWithTag("FPS").size(), 1u) << "setting " << setting;
    EXPECT_EQ(world.Find("FPS_CounterGO"), first) << "the first display stays";
    EXPECT_EQ(Display(world)->activeSelf(), setting == 2) << "setting " << setting;
    EXPECT_EQ(first->GetComponent<PersistAcrossScenes>()->fpsHUD, Display(world));
  }
}

TEST(PersistAcrossScenes, TheOptionsPanelSwitchesTheRecordedDisplay) {
  Prefs::DeleteAll();
  RegisterScenes();
  eng::World world;
  world.LoadSceneNow("ShellSceneA");
  auto* panel = world.CreateObject("Panel")->AddComponent<AI_Options>();
  world.Step(1 / 60.0f);
  // The panel must have picked up the display during the step above, because the button acts on
  // that recorded object.
  ASSERT_EQ(panel->fpsLog, Display(world));
  panel->FPSBtn();
  EXPECT_TRUE(Display(world)->activeSelf());
  EXPECT_EQ(Prefs::GetInt("Options_FPSSettings"), 2);
}

}  // namespace
