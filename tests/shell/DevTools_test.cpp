// The developer scene "DevTools" carries the scene and animation tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Button.h"
#include "platform/Light.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shell/StartFireHim.h"
#include "shell/SunScript.h"
#include "shell/TargetJumps.h"

namespace {

TEST(DevTools, TheDeveloperSceneRunsItsToolsWithoutWiringFaults) {
  std::vector<std::string> warnings;
  // Listening begins before the world exists, so warnings given while the scene loads are caught
  // too.
  const int id = eng::Log::AddListener([&warnings](const eng::LogLine& l) {
    if (l.level != eng::LogLevel::Info) warnings.push_back(l.text);
  });
  eng::World world;
  ASSERT_TRUE(world.LoadSceneNow("DevTools"));
  // Two seconds of frames give the tools time to act before their state is read below.
  for (int i = 0; i < 120; ++i) world.Step(1 / 60.0f);
  // The listener refers to the local list, so it must be gone before the test returns.
  eng::Log::RemoveListener(id);
  // The streamed text is evaluated only when the check fails, and then the list has a first entry.
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  auto* trap = world.FindObjectOfType<StartFireHim>();
  ASSERT_NE(trap, nullptr);
  EXPECT_TRUE(trap->NoMoreAction) << "the fighter stands in the fire trap";
  ASSERT_NE(trap->SpawnFireGO, nullptr);
  auto* jumps = world.FindObjectOfType<TargetJumps>();
  ASSERT_NE(jumps, nullptr);
  EXPECT_GT(jumps->CounterInt, 0);
  auto* sun = world.FindObjectOfType<SunScript>();
  ASSERT_NE(sun, nullptr);
  EXPECT_NE(sun->GetComponent<eng::Light>()->intensity, 0.6f);
}

// The reset button asks first; keeping leaves everything, confirming wipes the saves (in
// development builds).
TEST(DevTools, TheSaveResetButtonWipesOnlyAfterItsConfirmation) {
  eng::World world;
  ASSERT_TRUE(world.LoadSceneNow("DevTools"));
  world.Step(1 / 60.0f);
  // Clicks a button by its path and steps once so that the click takes effect. The button must be
  // active, so the buttons of the question can be pressed only while it is open. An ASSERT in here
  // leaves just the lambda, and the test itself goes on.
  auto press = [&](const char* path) {
    eng::GameObject* b = world.Find(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->activeInHierarchy()) << path;
    b->GetComponent<eng::Button>()->onClick.Invoke();
    world.Step(1 / 60.0f);
  };
  // One save file and one pref, because the wipe has to cover both stores.
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Name", "My_LW_Fighter");
  eng::Prefs::SetInt("Gold", 500);
  press("DevTools/Canvas/ResetSaveDataBtn");
  press("DevTools/Canvas/ConfirmReset/KeepBtn");
  EXPECT_EQ(world.Find("DevTools/Canvas/ConfirmReset"), nullptr) << "the question is hidden again";
  EXPECT_TRUE(eng::SaveFiles::Exists("My_LW_Fighter.txt"));
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 500);
  // The question has to be opened again, since KeepBtn closed it.
  press("DevTools/Canvas/ResetSaveDataBtn");
  press("DevTools/Canvas/ConfirmReset/WipeBtn");
#ifdef MMA_DEV_CONTROLS
  EXPECT_FALSE(eng::SaveFiles::Exists("My_LW_Fighter.txt"));
  EXPECT_FALSE(eng::Prefs::HasKey("Gold"));
#else
  EXPECT_TRUE(eng::SaveFiles::Exists("My_LW_Fighter.txt")) << "a developer tool only";
#endif
}

}  // namespace
