#include "online/SaveToDB.h"

#include <gtest/gtest.h>

#include "online/UploadDB.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

namespace {

// Leaving a store asks for an upload only when something was bought there, and always leaves.
TEST(SaveToDB, LeavingAStoreUploadsFirstOnlyAfterAChange) {
  for (const char* s : {"Store", "MainMenu"}) eng::World::RegisterScene(s, [](eng::World&) {});
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "something bought" : "nothing bought");
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt("_ChangedData", changed ? 1 : 0);
    eng::World world(1);
    world.LoadSceneNow("Store");
    auto* sync = world.CreateObject("Sync")->AddComponent<UploadDB>();
    auto* back = world.CreateObject("BackBtn")->AddComponent<SaveToDB>();
    back->udb = sync;
    back->SaveThenLoadScene("MainMenu");
    EXPECT_EQ(eng::Prefs::GetInt("isUpdateDB"), changed ? 1 : 0);
    EXPECT_EQ(sync->saveLoadScene, changed);
    EXPECT_EQ(sync->sceneToLoad, changed ? "MainMenu" : "");
    EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
  }
}

}  // namespace
