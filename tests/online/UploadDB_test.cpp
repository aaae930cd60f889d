#include "online/UploadDB.h"

#include <gtest/gtest.h>

#include "online/UpdateDatabase.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

namespace {

TEST(UploadDB, UploadsAreAskedForOnlyInTheScenesThatSync) {
  for (const char* s : {"MainMenu", "Career"}) eng::World::RegisterScene(s, [](eng::World&) {});
  eng::Prefs::DeleteAll();
  int requested = 0;
  const int id =
      eng::Log::AddListener([&](const eng::LogLine& l) { requested += l.text == "Progress sync requested"; });
  eng::World world(1);

  world.LoadSceneNow("Career");
  auto* career = world.CreateObject("Sync")->AddComponent<UploadDB>();
  career->PlayerProgress = "old";
  auto* forward = world.CreateObject("Forward")->AddComponent<UpdateDatabase>();
  forward->udb = career;
  forward->UpdateToDatabase();
  for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(eng::Prefs::HasKey("isUpdateDB"));
  EXPECT_EQ(requested, 0);
  EXPECT_EQ(career->PlayerProgress, "");

  world.LoadSceneNow("MainMenu");
  auto* menu = world.CreateObject("Sync")->AddComponent<UploadDB>();
  menu->UpdateDB();
  EXPECT_EQ(eng::Prefs::GetInt("isUpdateDB"), 1);
  for (int i = 0; i < 25; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(requested, 0);  // half a second later
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(requested, 1);
  EXPECT_EQ(menu->updateDB, 1);
  eng::Log::RemoveListener(id);
}

}  // namespace
