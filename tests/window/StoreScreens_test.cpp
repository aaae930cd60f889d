// The gold shop and the club in the window, used by mouse from MainMenu.
#include <gtest/gtest.h>

#include <string>

#include <SDL2/SDL.h>

#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/RectTransform.h"
#include "support/LoopbackServer.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

class StoreScreens : public windowtest::WindowTest {
 protected:
  // LATER on whichever offer panel is showing.
  void CloseOffer(eng::World& world) {
    for (const std::string panel : {"OnlineSeason", "LegendsEvent"}) {
      const std::string close = "GoldShop/Canvas/SpecialOffer/" + panel + "/CloseBtn";
      if (world.Find(close)) Click(world, close.c_str());
    }
    EXPECT_EQ(world.Find("GoldShop/Canvas/SpecialOffer"), nullptr);
  }
};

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
  CloseOffer(world);  // the first visit brings the pre-register offer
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

// A new player's tour by mouse: every screen button of MainMenu opens its screen and its BACK
// button brings the player back; the missions list and the calendar are kept as pictures.
TEST_F(StoreScreens, EveryScreenIsReachedAndLeftByMouse) {
  if (RanInChild()) return;
  testsupport::LoopbackServer timeSource;  // the calendar's date
  testsupport::ScriptedReply date;
  date.headers = {{"Date", "Mon, 07 Dec 2026 10:00:00 GMT"}};
  timeSource.Reply("/date", date);
  eng::Settings::Set("OnlineDateTimeUrl", timeSource.url() + "/date");
  eng::World world(1);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  Frames(world, 10);
  const struct {
    const char* button;
    const char* scene;
  } screens[] = {{"CustomizationBtn", "Customization"}, {"StoreBtn", "Store"},       {"GoldShopBtn", "GoldShop"},
                 {"MovesBtn", "Moves"},                 {"TrainingBtn", "TrainingRoom"}, {"ClubBtn", "Club"},
                 {"MissionsBtn", "Missions"},           {"DailyRewardsBtn", "DailyRewards"}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.scene);
    ASSERT_EQ(world.ActiveSceneName(), "MainMenu");
    // The first visit's banners cover the menu until closed.
    if (world.Find("BannerPanel")) Click(world, "BannerCloseBtn");
    Click(world, (std::string("MainMenu/Canvas/") + s.button).c_str());
    Frames(world, 120);
    ASSERT_EQ(world.ActiveSceneName(), s.scene);
    if (std::string(s.scene) == "GoldShop") {
      KeepScreen(world, "window_goldshop_offer.png");
      CloseOffer(world);
    }
    if (std::string(s.scene) == "Missions") KeepScreen(world, "window_missions.png");
    if (std::string(s.scene) == "DailyRewards") KeepScreen(world, "window_dailyrewards.png");
    Click(world, (std::string(s.scene) + "/Canvas/BackBtn").c_str());
    Frames(world, 120);
  }
  EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
  eng::Http::Shutdown();
  eng::Settings::Clear("OnlineDateTimeUrl");
}

}  // namespace
