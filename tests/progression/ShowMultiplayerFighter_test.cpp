/*
 * Checks what the multiplayer fighter screen makes of saved data, and what one purchase in the
 * ability points store changes. The fighter tests write a record and counters to the static save
 * files and preferences, then call View(), which builds the screen and steps the world once so
 * that the texts get filled; whatever a test wants shown at opening has to be stored before that
 * call. Later presses are checked in both the preferences and the screen. The store test builds a
 * separate world for each case and follows the gold from its preference to the points and the
 * counter text.
 */
#include "progression/ShowMultiplayerFighter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fighters/FighterStats.h"
#include "platform/RectTransform.h"
#include "progression/GlobalGoldScript.h"
#include "progression/GlobalMultiplayerAttributes.h"
#include "progression/MultiplayerAbilityPointsStore.h"
#include "progression/StoreFixture.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;
using store_test::MakeText;

constexpr const char* kRecord = "My_Multiplayer_Fighter.txt?tag=";

// Takes a float, so an int passed here is stored as a float. Integer and string tags are therefore
// saved by direct calls to SaveFiles::Save.
void Record(const std::string& tag, float v) { SaveFiles::Save(kRecord + tag, v); }

class FighterViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    SaveFiles::Save(std::string(kRecord) + "Name", std::string("My_Multiplayer_Fighter"));
    SaveFiles::Save(std::string(kRecord) + "ShownName", std::string("Ana"));
    SaveFiles::Save(std::string(kRecord) + "CountryName", std::string("DE"));
    for (const char* s : {"Health", "Power", "Speed", "Stamina", "Defense"}) Record(s, 200);
  }
  // Wires the fields before the Step() at the end, because that first step fills the texts and
  // moves the portrait. A repeated call adds another set of objects to the same world and points
  // view at the newest one, so checks after a loop see the last case only.
  ShowMultiplayerFighter* View() {
    auto* o = store_test::AddSound(world.CreateObject("FighterView"));
    view = o->AddComponent<ShowMultiplayerFighter>();
    view->Player1Health = MakeText(world, "Health");
    view->Player1Power = MakeText(world, "Power");
    view->Player1TotalStrength = MakeText(world, "Total");
    view->Player1Name = MakeText(world, "Name");
    view->Player1Country = MakeText(world, "Country");
    view->BeepSoundGO = store_test::AddSound(world.CreateObject("Beep"));
    view->BannerGO = world.CreateObject("Banner");
    // Hidden at the start, so that finding it active later proves a press was refused.
    view->BannerGO->SetActive(false);
    auto rect = [&](const char* name, float x) {
      auto* r = world.CreateObject(name)->AddComponent<eng::RectTransform>();
      r->anchoredPosition.x = x;
      return r->gameObject();
    };
    view->MyPortraitImage = rect("Portrait", 10);
    view->UI_StarPos = rect("Start", 0);
    view->UI_EndPos = rect("End", 400);
    view->Stage_Class_Int = {10};
    Step();
    return view;
  }
  void Step() { world.Step(1.0f / 60); }
  float PortraitX() const { return view->MyPortraitImage->GetComponent<eng::RectTransform>()->anchoredPosition.x; }

  eng::World world{1};
  ShowMultiplayerFighter* view = nullptr;
};

// Each permanent boost and each boost level adds one percent of the saved stat, and the percents
// are summed before they are applied: 200 with 10 and 5 gives 200 * 1.15 = 230, where compounding
// them would give 231. The result is not cut down to a whole number: 155 * 1.03 = 159.65 is shown
// as 160.
TEST_F(FighterViewTest, StatsAreRaisedByThePermanentBoostsAndTheBoostLevel) {
  struct Case {
    float stat;
    int permanent;
    int level;  // -1: no "Boosts" tag
    const char* shown;
  };
  const Case cases[] = {{200, 10, 5, "230"}, {200, 0, -1, "200"}, {155, 3, 0, "160"}, {100, 0, 10, "110"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The fixture's own SetUp ran once before the test body; this repeat clears the stores so that
    // no boost from the previous case remains.
    SetUp();
    Record("Health", c.stat);
    Prefs::SetInt("PermanentBoostMy_Multiplayer_Fighter", c.permanent);
    // Saved directly to keep the level an int. With -1 the tag is left out, and the view has to
    // load 0.
    if (c.level >= 0) SaveFiles::Save(std::string(kRecord) + "Boosts", c.level);
    View();
    EXPECT_EQ(view->Player1Health->text, c.shown);
    EXPECT_EQ(view->Load_All_Boosts, std::max(c.level, 0));
  }
  EXPECT_EQ(view->Player1Name->text, "Ana");
  EXPECT_EQ(view->Player1Country->text, "DE");
  EXPECT_EQ(Prefs::GetString("Player1"), "My_Multiplayer_Fighter");
  ASSERT_NE(view->DummyFighter, nullptr);
  EXPECT_TRUE(view->DummyFighter->YourFighter);
}

TEST_F(FighterViewTest, TheLastPermanentBoostMakesTheNextPressRefuse) {
  Prefs::SetInt("PermanentBoosts", 1);
  View();
  EXPECT_EQ(view->Player1Power->text, "200");
  // Spends the one boost left: the shared count goes from 1 to 0, the fighter's own count from 0
  // to 1, and Power is redrawn at once, 200 plus one percent.
  view->PermanentBoost();
  EXPECT_EQ(Prefs::GetInt("PermanentBoosts"), 0);
  EXPECT_EQ(Prefs::GetInt("PermanentBoostMy_Multiplayer_Fighter"), 1);
  EXPECT_EQ(view->Player1Power->text, "202");
  EXPECT_FALSE(view->BannerGO->activeSelf());
  view->PermanentBoost();
  EXPECT_EQ(Prefs::GetInt("PermanentBoosts"), 0);
  EXPECT_EQ(Prefs::GetInt("PermanentBoostMy_Multiplayer_Fighter"), 1);
  EXPECT_EQ(view->Player1Power->text, "202");
  EXPECT_TRUE(view->BannerGO->activeSelf());
}

TEST_F(FighterViewTest, TheProgressStepMovesThePortraitAndANegativeOneIsStoredAsZero) {
  struct Case {
    int stored;
    int kept;
    float x;
  };
  // 400 wide over 10 steps: 40 a step, from where the portrait stands.
  const Case cases[] = {{-3, 0, 10}, {0, 0, 10}, {4, 4, 170}, {12, 12, 490}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetUp();
    Prefs::SetInt(ShowMultiplayerFighter::kStageKey, c.stored);
    View();
    EXPECT_EQ(Prefs::GetInt(ShowMultiplayerFighter::kStageKey), c.kept);
    EXPECT_TRUE(Prefs::HasKey(ShowMultiplayerFighter::kStageKey));
    // The portrait starts at 10, so step 4 puts it at 10 + 4 * 40 = 170. Step 12 gives 490, past
    // the end marker at 400: the position is not clamped to the track.
    EXPECT_FLOAT_EQ(PortraitX(), c.x);
  }
}

TEST_F(FighterViewTest, AFighterWithoutShortsIsShownWithoutThem) {
  for (const char* shorts : {"NoShorts", "", "Shorts_Red"}) {
    SCOPED_TRACE(shorts);
    SetUp();
    SaveFiles::Save(std::string(kRecord) + "Shorts_Name", std::string(shorts));
    View();
    // PantsBool is true when the fighter has no shorts to show, so "Shorts_Red" must leave it
    // false and "NoShorts" must set it.
    EXPECT_EQ(view->DummyFighter->PantsBool, std::string(shorts) != "Shorts_Red");
  }
}

// Gold equal to the price is enough here: 2000 buys and leaves 0, while 1999 is refused and
// changes neither gold nor points. The counter text groups thousands with a dot, hence "1.999",
// but the price text stays plain.
TEST(MultiplayerAbilityPointsStore, SellsOneHundredPointsAtItsPriceAndNotBelow) {
  struct Case {
    int gold;
    int goldAfter;
    int points;
    const char* shown;
  };
  const Case cases[] = {{2000, 0, 100, "0"}, {2500, 500, 100, "500"}, {1999, 1999, 0, "1.999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    store_test::ClearStores();
    eng::World world(1);
    Prefs::SetInt("Gold", c.gold);
    auto* counters = store_test::AddSound(world.CreateObject("Counters"));
    counters->AddComponent<eng::Text>();
    auto* gma = counters->AddComponent<GlobalMultiplayerAttributes>();
    auto* goldObject = world.CreateObject("Gold");
    auto* goldText = goldObject->AddComponent<eng::Text>();
    auto* gold = goldObject->AddComponent<GlobalGoldScript>();
    auto* store = world.CreateObject("Store")->AddComponent<MultiplayerAbilityPointsStore>();
    store->prices = {2000};
    store->amount = {100};
    store->priceText = MakeText(world, "Price");
    store->amountText = MakeText(world, "Amount");
    store->GMA = gma;
    store->GoldScript = gold;
    world.Step(1.0f / 60);
    EXPECT_EQ(store->priceText->text, "2000");
    EXPECT_EQ(store->amountText->text, "100");
    store->ChangeProductRight();  // one offer: wraps back to it
    EXPECT_EQ(store->productID, 0);
    store->BuyProduct();
    EXPECT_EQ(Prefs::GetInt("Gold"), c.goldAfter);
    EXPECT_EQ(Prefs::GetInt("MultiplayerAbillityPoints"), c.points);
    EXPECT_EQ(goldText->text, c.shown);
  }
}

}  // namespace
