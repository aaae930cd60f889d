/*
 * Checks that adding the reset component to a world wipes all saves and preferences on its first
 * step, in builds with developer controls, and leaves them alone in others.
 */
#include "progression/ResetSaveData.h"

#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

TEST(ResetSaveData, WipesEveryRecordTheRegistryAndEveryPreferenceWhenItStarts) {
  // A fighter record, the registry and the game mode are separate files, so the wipe cannot pass
  // by removing just one.
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Name", "My_LW_Fighter");
  eng::SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", "My_LW_Fighter");
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
  eng::Prefs::SetInt("Gold", 500);
  eng::Prefs::SetString("Player1", "My_LW_Fighter");
  eng::World world(1);
  world.CreateObject("Wipe")->AddComponent<ResetSaveData>();
  EXPECT_TRUE(eng::SaveFiles::Exists("My_LW_Fighter.txt"));  // nothing before it starts
  // The component acts when it starts, in this step, not when it is added.
  world.Step(1.0f / 60);
#ifdef MMA_DEV_CONTROLS
  for (const char* file : {"My_LW_Fighter.txt", "ALL_MY_FIGHTERS.txt", "Current_GameMode.txt"}) {
    EXPECT_FALSE(eng::SaveFiles::Exists(file)) << file;
  }
  EXPECT_FALSE(eng::Prefs::HasKey("Gold"));
  EXPECT_FALSE(eng::Prefs::HasKey("Player1"));
#else
  // A developer tool only: a release build keeps everything.
  EXPECT_TRUE(eng::SaveFiles::Exists("My_LW_Fighter.txt"));
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 500);
#endif
}

}  // namespace
