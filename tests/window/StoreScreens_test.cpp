// The gold shop and the club in the window, used by mouse from MainMenu.
#include <gtest/gtest.h>

#include <string>

#include <SDL2/SDL.h>

#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

class StoreScreens : public windowtest::WindowTest {};

// A pack bought with a click in the gold shop, a permanent boost spent with another in the club.
TEST_F(StoreScreens, GoldShopAndClubAreUsedByMouseFromMainMenu) {
  if (RanInChild()) return;
  eng::World world(1);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  Frames(world, 10);
  eng::Prefs::SetInt("Gold", 5000);
  eng::Prefs::SetInt("PermanentBoosts", 0);
  Click(world, "MainMenu/Canvas/GoldShopBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "GoldShop");
  Click(world, "GoldShop/Canvas/Stores/PermanentBoostStore/RightBtn");
  Click(world, "GoldShop/Canvas/Stores/PermanentBoostStore/BuyBtn");
  Frames(world, 5);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 3);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 4880);
  KeepScreen(world, "window_goldshop.png");
  Click(world, "GoldShop/Canvas/BackBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "MainMenu");
  Click(world, "MainMenu/Canvas/ClubBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "Club");
  const std::string shown = eng::Prefs::GetString("Player1");
  Click(world, "Club/Canvas/FighterPanel/PermanentBoostBtn");
  Frames(world, 5);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 2);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoost" + shown), 1);
  KeepScreen(world, "window_club.png");
}

}  // namespace
