// The pre-register offer in the gold shop: when it shows over the openings, and its one grant.
#include "progression/SpecialOffersSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "progression/StoreFixture.h"

namespace {

// Keeps the stores across the worlds of one test, since they are cleared in SetUp only. Each new
// world then counts as another opening by the same player.
class PreRegisterOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    eng::Prefs::SetInt("Gold", 1000);
  }
  // Opens the gold shop; true when the offer shows, with exactly one of its panels.
  bool Open(eng::World& world) {
    EXPECT_TRUE(world.LoadSceneNow("GoldShop"));
    world.Step(1 / 60.0f);
    eng::GameObject* bg = store_test::FindAny(world, "GoldShop/Canvas/SpecialOffer");
    // Adds two bools, giving 0 to 2. activeSelf() is a panel's own flag, so with the offer hidden
    // both panels must be switched off themselves, not merely covered by their parent.
    const int panels = store_test::FindAny(world, "GoldShop/Canvas/SpecialOffer/OnlineSeason")->activeSelf() +
                       store_test::FindAny(world, "GoldShop/Canvas/SpecialOffer/LegendsEvent")->activeSelf();
    EXPECT_EQ(panels, bg->activeSelf() ? 1 : 0);
    return bg->activeSelf();
  }
};

TEST_F(PreRegisterOffer, ShowsOnTheFirstAndEveryFourthOpening) {
  std::string shown;
  for (int opening = 1; opening <= 12; ++opening) {
    eng::World world(opening);
    shown += Open(world) ? 'x' : '.';
  }
  // Shown at openings 1, 4, 8 and 12: the first one, then the multiples of four, so the first gap
  // is shorter than the later ones.
  EXPECT_EQ(shown, "x..x...x...x");
}

TEST_F(PreRegisterOffer, TheButtonGrantsOnceAndTheOfferNeverReturns) {
  {
    eng::World world(1);
    ASSERT_TRUE(Open(world));
    // Either panel may be the one shown, so the button path is built from whichever is active.
    std::string panel = store_test::FindAny(world, "GoldShop/Canvas/SpecialOffer/OnlineSeason")->activeSelf() ? "OnlineSeason"
                                                                                             : "LegendsEvent";
    ASSERT_TRUE(eng::Widgets::Press(world, "GoldShop/Canvas/SpecialOffer/" + panel + "/PreRegisterBtn"));
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1500);
    EXPECT_EQ(store_test::FindAny(world, "GoldShop/Canvas/Counters/GoldCounterPanel/GoldCounter")->GetComponent<eng::Text>()->text,
              "1.500");
    EXPECT_FALSE(store_test::FindAny(world, "GoldShop/Canvas/SpecialOffer")->activeSelf());
    // Calls the handler directly, as the button is now hidden. The grant of 500 must not repeat:
    // gold stays at 1000 + 500 = 1500.
    store_test::FindAny(world, "Offers")->GetComponent<SpecialOffersSystem>()->PreRegisterClicked();
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1500);
  }
  // The range includes openings 4 and 8, which would show the offer had it not been taken.
  for (int opening = 2; opening <= 9; ++opening) {
    eng::World world(opening);
    EXPECT_FALSE(Open(world)) << opening;
  }
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1500);
}

}  // namespace
