#include "online/SaveToDB.h"

#include <gtest/gtest.h>

#include "online/UploadDB.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

namespace {

// Leaving a store asks for an upload only when something was bought there, and always leaves: at
// once without a change, after the upload's attempt with one (here no server answers, so the change
// stays pending).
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
    world.Step(1.0f / 60);
    EXPECT_EQ(world.ActiveSceneName(), changed ? "Store" : "MainMenu");
    for (int i = 0; i < 240 && world.ActiveSceneName() != "MainMenu"; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), changed ? 1 : 0);
  }
}

}  // namespace
