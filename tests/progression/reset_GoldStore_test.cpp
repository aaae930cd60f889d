#include "progression/reset_GoldStore.h"

#include <gtest/gtest.h>

#include "platform/SaveStore.h"
#include "platform/World.h"
#include "progression/StoreFixture.h"

namespace {

// Opening the gold shop makes the next fight a quick fight, whatever mode came before.
TEST(reset_GoldStore, TheShopSetsTheQuickFightMode) {
  store_test::ClearStores();
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("GoldShop"));
  world.Step(1 / 60.0f);
  EXPECT_EQ(eng::SaveFiles::LoadString("Current_GameMode.txt?tag=Name"), "QuickFight");
}

}  // namespace
