/*
 * Checks how boost points raise the stats shown for a fighter. The pool lives in eng::Prefs under
 * "Boosts" and the level in the fighter's save file; Add_Boost_Points moves one point from pool to
 * level, and CalcAndShow_Boosts works out the texts from stats, level and permanent boost. A press
 * that is served ends in a flash, the maximum panel or the get-more panel. A timed lock follows a
 * raise, so tests step the world before they expect a later press to count.
 */
#include "progression/Boosts.h"

#include <gtest/gtest.h>

#include <optional>

#include "modes/FighterInfo.h"
#include "modes/Load_Career_Fighters.h"
#include "modes/SelectionScene.h"
#include "progression/BoostUIEffect.h"
#include "progression/StoreFixture.h"

namespace {

using store_test::MakeFighter;
using store_test::MakeText;

class BoostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    eng::Prefs::SetString("Player1", "My_LW_Fighter");
    boosts = store_test::AddSound(world.CreateObject("BoostCounter"))->AddComponent<Boosts>();
    // The counter's Text shares the object with Boosts and must be there before the first frame,
    // which writes the pool into it.
    boosts->gameObject()->AddComponent<eng::Text>();
    boosts->Health_Text = MakeText(world, "Health");
    boosts->Stamina_Text = MakeText(world, "Stamina");
    boosts->Power_Text = MakeText(world, "Power");
    boosts->Defence_Text = MakeText(world, "Defence");
    boosts->Speed_Text = MakeText(world, "Speed");
    boosts->TotalStrength_Text = MakeText(world, "Total");
    boosts->TotalStrength_Text2 = MakeText(world, "Total2");
    for (eng::GameObject** o : {&boosts->Boost_Flash_Light_GO, &boosts->InfoBorder, &boosts->GetMoreBoostPanel}) {
      *o = world.CreateObject("Panel");
      (*o)->SetActive(false);
    }
    fighter = MakeFighter(world, "My_LW_Fighter", 200);
    boosts->Script_Prefab_Player1 = fighter;
  }

  // Runs whole frames, so up to about one frame more than asked may pass; the timing checks leave
  // room for that.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
  }

  // Tells a level that was never stored from a stored 0, because the display shows no text for the
  // first.
  std::optional<int> Level() {
    if (!eng::SaveFiles::Exists("My_LW_Fighter.txt?tag=Boosts")) return std::nullopt;
    return eng::SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Boosts");
  }

  eng::World world{1};
  Boosts* boosts = nullptr;
  FighterStats* fighter = nullptr;
};

// Each level and each permanent point adds one percent, so level 10 with 5 permanent turns 200
// into 230. Halves round up: 150 * 1.07 = 160.5 shows 161. At level 3 a stat of 257.5 shows 258,
// but the total is 5 * 257.5 = 1287.5, shown as 1288, while the shown values would add up to 1290.
TEST_F(BoostsTest, DisplayRaisesEachStatAndTheTotalByLevelAndPermanentBoost) {
  struct Case {
    std::optional<int> level;
    int permanent;
    float health, stamina, power, defence, speed;
    const char* shown[5];  // health, stamina, power, defence, speed
    const char* total;
  };
  const Case cases[] = {
      // No level stored: nothing is shown, whatever the permanent boost.
      {std::nullopt, 5, 200, 200, 200, 200, 200, {"", "", "", "", ""}, ""},
      {0, 0, 200, 300, 400, 500, 600, {"200", "300", "400", "500", "600"}, "2000"},
      {10, 5, 200, 200, 200, 200, 200, {"230", "230", "230", "230", "230"}, "1150"},
      {0, 7, 333, 100, 101, 150, 10, {"356", "107", "108", "161", "11"}, "743"},
      {3, 0, 250, 250, 250, 250, 250, {"258", "258", "258", "258", "258"}, "1288"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << (c.level ? *c.level : -1) << " permanent " << c.permanent);
    for (eng::Text* t : {boosts->Health_Text, boosts->Stamina_Text, boosts->Power_Text, boosts->Defence_Text,
                         boosts->Speed_Text, boosts->TotalStrength_Text, boosts->TotalStrength_Text2}) {
      t->text.clear();
    }
    eng::SaveFiles::Delete("My_LW_Fighter.txt");
    if (c.level) eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Boosts", *c.level);
    eng::Prefs::SetInt("PermanentBoostMy_LW_Fighter", c.permanent);
    fighter->Health = c.health;
    fighter->Stamina = c.stamina;
    fighter->Power = c.power;
    fighter->Defense = c.defence;
    fighter->Speed = c.speed;
    boosts->CalcAndShow_Boosts();
    EXPECT_EQ(boosts->Health_Text->text, c.shown[0]);
    EXPECT_EQ(boosts->Stamina_Text->text, c.shown[1]);
    EXPECT_EQ(boosts->Power_Text->text, c.shown[2]);
    EXPECT_EQ(boosts->Defence_Text->text, c.shown[3]);
    EXPECT_EQ(boosts->Speed_Text->text, c.shown[4]);
    // The total is the sum of the five raised stats before rounding.
    EXPECT_EQ(boosts->TotalStrength_Text->text, c.total);
    EXPECT_EQ(boosts->TotalStrength_Text2->text, c.total);
  }
}

// The cases cover the eight combinations of the three screens. FighterInfo wins over
// Load_Career_Fighters, which wins over SelectionScene; with none of them the fighter already set
// stays. The level comes from My_LW_Fighter's file whoever is shown, while the permanent boost
// goes by the shown fighter's name, so 100 becomes 110, 120 or 130.
TEST_F(BoostsTest, ShownFighterIsTheLastScreenFoundOnTheSelectionObject) {
  // Each screen names its own fighter; the permanent boost of the chosen one shows.
  FighterStats* selection = MakeFighter(world, "Sel", 100);
  FighterStats* prefight = MakeFighter(world, "Pre", 100);
  FighterStats* panel = MakeFighter(world, "Panel", 100);
  eng::Prefs::SetInt("PermanentBoostSel", 10);
  eng::Prefs::SetInt("PermanentBoostPre", 20);
  eng::Prefs::SetInt("PermanentBoostPanel", 30);
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Boosts", 0);
  struct Case {
    bool sel, pre, info;
    FighterStats* expected;
    const char* health;
  };
  const Case cases[] = {
      {false, false, false, fighter, "200"},  {true, false, false, selection, "110"},
      {false, true, false, prefight, "120"},  {false, false, true, panel, "130"},
      {true, true, false, prefight, "120"},   {true, false, true, panel, "130"},
      {false, true, true, panel, "130"},      {true, true, true, panel, "130"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sel << c.pre << c.info);
    eng::GameObject* screen = world.CreateObject("Screen");
    if (c.sel) screen->AddComponent<SelectionScene>()->Script_Prefab_Player1 = selection;
    if (c.pre) screen->AddComponent<Load_Career_Fighters>()->Script_Prefab_Player1 = prefight;
    if (c.info) screen->AddComponent<FighterInfo>()->playerScript = panel;
    // The call overwrites this pointer, so each case starts again from the default fighter.
    boosts->Script_Prefab_Player1 = fighter;
    boosts->SelectionScript = screen;
    boosts->CalcAndShow_Boosts();
    EXPECT_EQ(boosts->Script_Prefab_Player1, c.expected);
    EXPECT_EQ(boosts->Health_Text->text, c.health);
  }
}

// CalcBoost works on the stored pool, not on its own copy: 4 + 3 - 1 leaves 6, and after an
// outside change to 9 a call with 0 brings CurrentBoost and the text up to date.
TEST_F(BoostsTest, CalcBoostAddsSpendsAndRefreshesThePool) {
  eng::Prefs::SetInt("Boosts", 4);
  world.Step(1.0f / 60);
  EXPECT_EQ(boosts->gameObject()->GetComponent<eng::Text>()->text, "4");
  boosts->CalcBoost(3);
  boosts->CalcBoost(-1);
  EXPECT_EQ(eng::Prefs::GetInt("Boosts"), 6);
  eng::Prefs::SetInt("Boosts", 9);  // granted elsewhere
  boosts->CalcBoost(0);
  EXPECT_EQ(boosts->CurrentBoost, 9);
  EXPECT_EQ(boosts->gameObject()->GetComponent<eng::Text>()->text, "9");
}

// Crosses three pools with a missing level and levels 0 to 11. A missing level counts as 0, so one
// point makes it 1. Level 10 is checked before the pool, so it shows the maximum panel even when
// the pool is empty, and spends nothing.
TEST_F(BoostsTest, RaiseFromEveryLevelWithEmptySingleAndLargerPools) {
  enum Shown { Flash, MaxPanel, MorePanel };
  struct Case {
    std::optional<int> level;
    int pool;
    int levelAfter, poolAfter;
    Shown shown;
  };
  std::vector<Case> cases;
  for (int pool : {0, 1, 5}) {
    cases.push_back({std::nullopt, pool, pool ? 1 : 0, pool ? pool - 1 : 0, pool ? Flash : MorePanel});
    for (int level = 0; level <= 11; ++level) {
      if (level == 10) {
        cases.push_back({level, pool, 10, pool, MaxPanel});
      } else if (level == 11 || pool == 0) {
        cases.push_back({level, pool, level, pool, MorePanel});
      } else {
        cases.push_back({level, pool, level + 1, pool - 1, Flash});
      }
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << (c.level ? *c.level : -1) << " pool " << c.pool);
    eng::SaveFiles::Delete("My_LW_Fighter.txt");
    if (c.level) eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Boosts", *c.level);
    eng::Prefs::SetInt("Boosts", c.pool);
    for (eng::GameObject* o : {boosts->Boost_Flash_Light_GO, boosts->InfoBorder, boosts->GetMoreBoostPanel}) {
      o->SetActive(false);
    }
    eng::Audio::ClearHistory();
    // Reset by hand because the routines that would release the lock are stopped at the end of a
    // case.
    boosts->locked = false;
    boosts->Add_Boost_Points();
    EXPECT_EQ(Level().value_or(0), c.levelAfter);
    EXPECT_EQ(eng::Prefs::GetInt("Boosts"), c.poolAfter);
    EXPECT_EQ(boosts->Boost_Flash_Light_GO->activeSelf(), c.shown == Flash);
    EXPECT_EQ(boosts->InfoBorder->activeSelf(), c.shown == MaxPanel);
    EXPECT_EQ(boosts->GetMoreBoostPanel->activeSelf(), c.shown == MorePanel);
    EXPECT_EQ(store_test::SoundsFrom("BoostCounter"), c.shown == MaxPanel ? 1 : 0);
    // One level is one percent of 200, so level 4 shows 208; no permanent boost is set here.
    if (c.shown == Flash) EXPECT_EQ(boosts->Health_Text->text, std::to_string(200 + 2 * c.levelAfter));
    boosts->StopAllRoutines();
  }
}

// The lock closes about 0.1 s after a press, so the presses at 0 and 0.05 s both count and make
// level 2. The one at about 0.15 s is refused while the flash stays lit. By about 1.25 s the lock
// is open again and the next press makes level 3.
TEST_F(BoostsTest, LockServesAPressInsideItsFirstTenthThenHoldsUntilOnePointOneSeconds) {
  eng::Prefs::SetInt("Boosts", 10);
  world.Step(1.0f / 60);
  boosts->Add_Boost_Points();
  Step(0.05f);
  boosts->Add_Boost_Points();  // still inside the first tenth
  EXPECT_EQ(Level(), 2);
  Step(0.1f);
  EXPECT_TRUE(boosts->locked);
  boosts->Add_Boost_Points();
  EXPECT_EQ(Level(), 2);
  EXPECT_TRUE(boosts->Boost_Flash_Light_GO->activeSelf());
  Step(1.0f);
  EXPECT_FALSE(boosts->Boost_Flash_Light_GO->activeSelf());
  Step(0.1f);
  EXPECT_FALSE(boosts->locked);
  boosts->Add_Boost_Points();
  EXPECT_EQ(Level(), 3);
}

// Spending the last point at level 9 leaves level 10 with an empty pool, where either panel could
// apply; the maximum panel wins. The wait of 1.3 s outlasts the lock, which would otherwise
// swallow the second press.
TEST_F(BoostsTest, LevelNineWithOnePointReachesTheTopThenShowsTheMaximumPanel) {
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Boosts", 9);
  eng::Prefs::SetInt("Boosts", 1);
  world.Step(1.0f / 60);
  boosts->Add_Boost_Points();
  EXPECT_EQ(Level(), 10);
  EXPECT_EQ(eng::Prefs::GetInt("Boosts"), 0);
  Step(1.3f);
  boosts->Add_Boost_Points();
  EXPECT_TRUE(boosts->InfoBorder->activeSelf());
  EXPECT_FALSE(boosts->GetMoreBoostPanel->activeSelf());
  EXPECT_EQ(store_test::SoundsFrom("BoostCounter"), 1);
  EXPECT_EQ(Level(), 10);
}

// No frame is stepped, so SetActive itself has to show the effect. The second round proves that
// this happens on a later activation too, not just on the first.
TEST(BoostUIEffectTest, ShowsItsEffectEachTimeItsObjectIsActivated) {
  eng::World world{1};
  eng::GameObject* effect = world.CreateObject("Effect");
  eng::GameObject* holder = world.CreateObject("Holder");
  holder->SetActive(false);
  holder->AddComponent<BoostUIEffect>()->BoostEffect = effect;
  effect->SetActive(false);
  holder->SetActive(true);
  EXPECT_TRUE(effect->activeSelf());
  effect->SetActive(false);
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_TRUE(effect->activeSelf());
}

}  // namespace
