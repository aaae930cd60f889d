/*
 * Runs the fighter store against the packaged templates: which fighters it lists, what it shows
 * for one, and what a purchase writes. Open() builds a wired store and steps the world once, after
 * which the tests browse or buy and compare the store's list and texts with the template, the gold
 * preference, the ownership list and the saved record. Expected values are read from the
 * templates, so the tests don't depend on particular prices or stats. Some tests set the list and
 * the counter directly to reach a position without browsing to it.
 */
#include "progression/Store_Fighter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/GlobalGoldScript.h"
#include "progression/StoreFixture.h"

namespace {

// Dereferences the component without a check, so the template must have FighterStats on its root.
std::string NameOf(const eng::Template* tpl) { return fighter_templates::ReadRootComponent<FighterStats>(*tpl)->Name; }

// The store on the packaged fighter templates, with a gold counter, its texts and sounds.
class FighterStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store_test::ClearStores(); }

  Store_Fighter* Open() {
    eng::GameObject* gold = world.CreateObject("Gold");
    gold->AddComponent<eng::Text>();
    gold->AddComponent<GlobalGoldScript>();
    auto* store = world.CreateObject("StoreScripts")->AddComponent<Store_Fighter>();
    // The store gets its own sound, apart from the "Beep" object below. SoundsFrom("Beep") can
    // then count refusals without counting what the store object itself plays.
    store_test::AddSound(store->gameObject());
    store->GlobalGold_GO = gold;
    store->BeepSound = store_test::AddSound(world.CreateObject("Beep"));
    store->PlayerName_Text = store_test::MakeText(world, "Name");
    store->StartPrice_Text = store_test::MakeText(world, "Price");
    store->TotalStartStrength = store_test::MakeText(world, "Start");
    store->TotalEndStrength = store_test::MakeText(world, "End");
    world.Step(1.0f / 60);
    return store;
  }

  std::vector<std::string> ForSale(const Store_Fighter& store) {
    std::vector<std::string> out;
    for (const eng::Template* tpl : store.AllAvaibleFighters) out.push_back(NameOf(tpl));
    return out;
  }

  eng::World world{1};
};

TEST_F(FighterStoreTest, SellsStoreFightersNotOwnedInLoadOrder) {
  Store_Fighter* first = Open();
  const std::vector<std::string> all = ForSale(*first);
  ASSERT_GE(all.size(), 4u);
  for (const std::string& name : all) EXPECT_TRUE(fighter_templates::ReadFighter(name)->Avaible_Store) << name;
  EXPECT_EQ(std::count(all.begin(), all.end(), "My_LW_Fighter"), 0) << "not flagged for the store";

  // Ownership is kept in the stores, not in the world, so a store opened in a second world must
  // leave this fighter out and keep the others in the same order.
  owned_fighters::Add(all[1]);
  eng::World again(2);
  // This store gets no texts, gold counter or sounds: building the list must work without them.
  auto* store = again.CreateObject("Store")->AddComponent<Store_Fighter>();
  again.Step(1.0f / 60);
  std::vector<std::string> expected = all;
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(ForSale(*store), expected);
}

TEST_F(FighterStoreTest, ShowsTheStartAndEndTotalsAndThePrice) {
  Store_Fighter* store = Open();
  const std::optional<FighterStats> f = fighter_templates::ReadFighter(store->ShownName());
  ASSERT_TRUE(f);
  const double total = f->TotalStrength();
  // The cast drops the fraction: a total of 3456 would be shown as 345 at the start and 3456 at
  // the end.
  EXPECT_EQ(store->TotalStartStrength->text, std::to_string(static_cast<long long>(total / 10)));
  EXPECT_EQ(store->TotalEndStrength->text, std::to_string(static_cast<long long>(total)));
  EXPECT_EQ(store->StartPrice_Text->text, std::to_string(f->Price));
  EXPECT_EQ(store->PlayerName_Text->text, f->ShownName + " " + f->Surname);
}

TEST_F(FighterStoreTest, ABuyNeedsMoreGoldThanThePriceAndWritesTheRecordAtOneTenth) {
  Store_Fighter* store = Open();
  const std::string name = store->ShownName();
  const std::optional<FighterStats> f = fighter_templates::ReadFighter(name);
  // Gold exactly equal to the price is refused with one beep and leaves gold, ownership and record
  // untouched. One more coin is enough, and the sale then leaves 1.
  eng::Prefs::SetInt("Gold", f->Price);
  store->BuyFighter();
  EXPECT_FALSE(owned_fighters::IsOwned(name));
  EXPECT_FALSE(fighter_record::Exists(name));
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), f->Price);
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 1);

  eng::Prefs::SetInt("Gold", f->Price + 1);
  store->BuyFighter();
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1);
  EXPECT_TRUE(owned_fighters::IsOwned(name));
  EXPECT_EQ(eng::Prefs::GetString("Current_Career_Fighter"), name);
  EXPECT_EQ(eng::Prefs::GetString("Player1"), name);
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 1);
  // Reads single tags straight from the save files, so the one-tenth values are checked without
  // relying on the record loader tested further down.
  const auto stored = [&](const char* tag) { return eng::SaveFiles::LoadFloat(fighter_record::Path(name, tag)); };
  EXPECT_FLOAT_EQ(stored("Health"), f->Health / 10);
  EXPECT_FLOAT_EQ(stored("Power"), f->Power / 10);
  EXPECT_FLOAT_EQ(stored("Speed"), f->Speed / 10);
  EXPECT_FLOAT_EQ(stored("Stamina"), f->Stamina / 10);
  EXPECT_FLOAT_EQ(stored("Defense"), f->Defense / 10);
  EXPECT_EQ(eng::SaveFiles::LoadString(fighter_record::Path(name, "Eyes_Name")), f->Eyes_Name);
  EXPECT_EQ(eng::Prefs::GetString("Current_Career_Fighter"), name);

  // The owned-fighter loader reads it back as one tenth of the template.
  FighterStats loaded = *fighter_templates::ReadFighter(name);
  // loaded starts with the full template stats and Read must overwrite all five. One it missed
  // would stay ten times too large and break the sum below.
  fighter_record::Read(loaded, name);
  EXPECT_FLOAT_EQ(loaded.TotalStrength(), stored("Health") + stored("Power") + stored("Speed") + stored("Stamina") +
                                              stored("Defense"));
}

// Both columns are positions in the original list of four, while the store's counter refers to the
// three that remain. Buying B at 1 leaves A, C, D and must show D, which is at 3 in the old list
// and at 2 in the new one.
TEST_F(FighterStoreTest, TheFighterShownAfterEachBuyPosition) {
  Store_Fighter* store = Open();
  ASSERT_GE(store->AllAvaibleFighters.size(), 4u);
  const std::vector<const eng::Template*> four(store->AllAvaibleFighters.begin(), store->AllAvaibleFighters.begin() + 4);
  const struct {
    int bought;
    int shown;
  } cases[] = {{2, 0}, {1, 3}, {0, 3}, {3, 1}};  // of A, B, C, D: C shows A, B shows D, A shows D, D shows B
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bought);
    // Puts the full list back, including fighters bought in earlier cases. Each case buys a
    // different one of the four, so none is bought twice.
    store->AllAvaibleFighters = four;
    store->Player1Counter = c.bought;
    eng::Prefs::SetInt("Gold", 1000000);
    store->BuyFighter();
    EXPECT_EQ(store->ShownName(), NameOf(four[static_cast<std::size_t>(c.shown)]));
    EXPECT_EQ(store->AllAvaibleFighters.size(), 3u);
  }
}

TEST_F(FighterStoreTest, BrowsingWrapsAndAnEmptyStoreStandsWithAnInertBuy) {
  Store_Fighter* store = Open();
  const std::size_t n = store->AllAvaibleFighters.size();
  // From position 0 a left swipe goes to the last fighter, n - 1, and the right swipe returns to
  // 0. The counter has to be back at 0 before the list is cut to one entry below.
  store->SwipeLeft();
  EXPECT_EQ(store->Player1Counter, static_cast<int>(n) - 1);
  store->SwipeRight();
  EXPECT_EQ(store->Player1Counter, 0);

  // The last fighter: the buy completes in full and leaves the store empty.
  store->AllAvaibleFighters.resize(1);
  const std::string last = store->ShownName();
  eng::Prefs::SetInt("Gold", 1000000);
  store->BuyFighter();
  EXPECT_TRUE(owned_fighters::IsOwned(last));
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 1);
  EXPECT_TRUE(fighter_record::Exists(last));
  EXPECT_EQ(store->ShownName(), "");
  EXPECT_EQ(store->PlayerName_Text->text, "SOLD OUT");
  // Taken after the last sale, so the comparison below covers only the buy in the empty store.
  const int gold = eng::Prefs::GetInt("Gold");
  store->BuyFighter();
  store->SwipeLeft();
  store->SwipeRight();
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), gold);
  // Buying from an empty store is silent, unlike a refusal for lack of gold, which beeps.
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 0);
}

}  // namespace
