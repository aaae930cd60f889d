/*
 * Presses the unlock button with too few coins, with exactly the price, and again once the fighter
 * is owned. The fixture builds the button, the coin text and a selection scene pointing at the
 * shown fighter, and reads the fighter's template for the expected price and power. Coins,
 * ownership and the fighter record live in stores that outlast a world, so they are cleared first.
 */
#include "progression/UnlockFighter.h"

#include <gtest/gtest.h>

#include <optional>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/SelectionScene.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/StoreFixture.h"

namespace {

// The unlock button of the quick-fight choice screen, on a shown fighter that is not owned.
class UnlockFighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    eng::GameObject* selection = world.CreateObject("Fighters");
    auto* scene = selection->AddComponent<SelectionScene>();
    scene->SetEnabled(false);
    shown = store_test::MakeFighter(world, "Bastien_Dufresne", 100);
    shown->Price = 700;  // the screen's copy; the price and record come from the template
    scene->Script_Prefab_Player1 = shown;
    unlock = store_test::AddSound(world.CreateObject("UnlockBtn"))->AddComponent<UnlockFighter>();
    unlock->Selection_GO = selection;
    unlock->Coins_Text = store_test::MakeText(world, "Coins");
    if (auto f = fighter_templates::ReadFighter("Bastien_Dufresne")) tpl.emplace(std::move(*f));
    // The tests read through this optional, and a fatal failure in SetUp keeps the test body from
    // running.
    ASSERT_TRUE(tpl);
  }

  eng::World world{1};
  FighterStats* shown = nullptr;
  UnlockFighter* unlock = nullptr;
  std::optional<FighterStats> tpl;
};

TEST_F(UnlockFighterTest, CoinsEqualToThePriceUnlockAndTheRecordIsWritten) {
  // One coin short is the nearest refused amount; the press still makes one sound and takes
  // nothing.
  eng::Prefs::SetInt("Coins", tpl->Price - 1);
  unlock->UnlockFighterFunc();
  EXPECT_FALSE(owned_fighters::IsOwned("Bastien_Dufresne"));
  EXPECT_EQ(eng::Prefs::GetInt("Coins"), tpl->Price - 1);
  EXPECT_EQ(store_test::SoundsFrom("UnlockBtn"), 1);

  eng::Prefs::SetInt("Coins", tpl->Price);
  unlock->UnlockFighterFunc();
  EXPECT_EQ(eng::Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(unlock->Coins_Text->text, "0");
  EXPECT_TRUE(owned_fighters::IsOwned("Bastien_Dufresne"));
  ASSERT_TRUE(fighter_record::Exists("Bastien_Dufresne"));
  // The record keeps power at a tenth of the template's value.
  EXPECT_FLOAT_EQ(eng::SaveFiles::LoadFloat(fighter_record::Path("Bastien_Dufresne", "Power")), tpl->Power / 10);

  // Owned now: a second press charges nothing.
  eng::Prefs::SetInt("Coins", tpl->Price);
  // The purse holds the full price again, so a repeated charge would show as 0.
  unlock->UnlockFighterFunc();
  EXPECT_EQ(eng::Prefs::GetInt("Coins"), tpl->Price);
}

}  // namespace
