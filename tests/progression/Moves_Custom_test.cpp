/*
 * Checks the move upgrade screen from its arithmetic up to its scene. The first tests call the
 * figure and level functions directly; the fixture then writes two owned fighters, loads the
 * authored scene and drives the screen through its public methods. Results are read back from the
 * scene's texts and active flags, the preferences that hold the money, and the save files that
 * hold levels and styles. The records and the career fighter must be stored before the scene
 * loads, because the screen picks its fighter from them.
 */
#include "progression/Moves_Custom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/Moves.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "progression/GroundMoves.h"
#include "progression/StoreFixture.h"

namespace {

Moves MoveWith(const char* name, float base, float energy, float knockout, bool combo) {
  Moves m;
  m.Name = name;
  m.BaseDamage = base;
  m.EnergyCost = energy;
  m.KnockoutValue = knockout;
  m.ComboBool = combo;
  return m;
}

TEST(MoveFiguresTest, ComboAndPlainMovesAtTheirLevels) {
  // Scales: damage 400, stamina 20, knock-out 40 (the knock-out figure takes its own scale).
  const struct {
    Moves move;
    int level;
    MoveFigures expected;
  } cases[] = {
      {MoveWith("Jab", 100, 10, 8, false), 1, {0.25f, 0.025f, 0.5f, 0.275f, 0.2f, 0.11f, 5.025f, 4.01f}},
      {MoveWith("Combo", 100, 10, 8, true), 1, {0.75f, 0.075f, 0.5f, 0.275f, 0.2f, 0.11f, 5.025f, 4.01f}},
      {MoveWith("Combo", 100, 10, 8, true), 10, {0.75f, 0.75f, 0.5f, 0.5f, 0.2f, 0.2f, 5.25f, 4.1f}},
  };
  // A plain move of 100 fills 100 / 400 = 0.25 of the damage bar at most and a tenth of that,
  // 0.025, at level 1. A combo counts three times: 0.75 and 0.075. Stamina has 10 / 20 = 0.5 as
  // its maximum and already stands at 0.275 on level 1. At level 10 the bars meet their maximum.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move.Name + " " + std::to_string(c.level));
    const MoveFigures f = FiguresOf(c.move, c.level, 400, 20, 40);
    EXPECT_FLOAT_EQ(f.damageBarMax, c.expected.damageBarMax);
    EXPECT_FLOAT_EQ(f.damageBar, c.expected.damageBar);
    EXPECT_FLOAT_EQ(f.staminaBarMax, c.expected.staminaBarMax);
    EXPECT_FLOAT_EQ(f.staminaBar, c.expected.staminaBar);
    EXPECT_FLOAT_EQ(f.knockoutBarMax, c.expected.knockoutBarMax);
    EXPECT_FLOAT_EQ(f.knockoutBar, c.expected.knockoutBar);
    EXPECT_FLOAT_EQ(f.staminaCost, c.expected.staminaCost);
    EXPECT_FLOAT_EQ(f.knockoutPotential, c.expected.knockoutPotential);
  }
}

TEST(MoveLevelsTest, AMissingOrZeroLevelIsLevelOneAndScalesTheDamagePreview) {
  store_test::ClearStores();
  EXPECT_EQ(move_levels::Level("Trainee", "Jab"), 1);
  // A stored 0 has to read as 1, the same as no record at all.
  move_levels::Save("Trainee", "Jab", 0);
  EXPECT_EQ(move_levels::Level("Trainee", "Jab"), 1);
  move_levels::Save("Trainee", "Jab", 7);
  EXPECT_EQ(move_levels::Level("Trainee", "Jab"), 7);
  // P 2000, S 0: base x 1.1 x (L / 6.666 + 1).
  EXPECT_NEAR(move_levels::DamagePreview(100, 2000, 0, 1), 110 * (1 / 6.666f + 1), 1e-3f);
  // Speed 2000 lifts the factor from 1.1 to 1.6 and level 10 multiplies by about 2.5, so a base of
  // 100 previews near 400, against about 126.5 in the line before.
  EXPECT_NEAR(move_levels::DamagePreview(100, 2000, 2000, 10), 100 * 1.6f * (10 / 6.666f + 1), 1e-3f);
}

// The moves screen as authored, on the player's own lightweight and middleweight.
class MovesScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    for (const char* name : {"My_LW_Fighter", "My_MW_Fighter"}) {
      auto f = fighter_templates::ReadFighter(name);
      ASSERT_TRUE(f) << name;
      // The style tests count their swipes from STANDARD, so the start is fixed here whatever the
      // template holds.
      f->fightingStyle = FightingStyle::STANDARD;
      // A single value that differs from the template lets a test tell the saved record from the
      // template; the ground panel test relies on it.
      f->Health = f->Stamina = f->Power = f->Defense = f->Speed = 321;  // trained below the template
      fighter_record::Write(*f, name, true, true);
      owned_fighters::Add(name);
    }
    eng::Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  }

  // Loads the scene and runs two frames before looking the screen up. The load is checked with
  // EXPECT because a fatal assertion cannot be used in a function that returns a value.
  Moves_Custom* Open() {
    EXPECT_TRUE(world.LoadSceneNow("Moves"));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    return world.FindObjectOfType<Moves_Custom>();
  }

  // A missing object or text gives "(none)" rather than an empty string, since some tests expect a
  // text to be present and empty.
  std::string TextAt(const char* path) {
    auto* o = world.Find(std::string("Moves/") + path);
    return o && o->GetComponent<eng::Text>() ? o->GetComponent<eng::Text>()->text : "(none)";
  }
  // An object that is not found counts as inactive.
  bool Active(const char* path) {
    auto* o = world.Find(std::string("Moves/") + path);
    return o && o->activeSelf();
  }
  // The button of the current style that holds the named move.
  int ButtonOf(const Moves_Custom& screen, const std::string& moveName) {
    for (int i = 0; i < 8; ++i) {
      const eng::Template* tpl = screen.MoveAt(i);
      if (tpl && fighter_templates::ReadRootComponent<Moves>(*tpl)->Name == moveName) return i;
    }
    // None of the eight buttons holds the move.
    return -1;
  }

  eng::World world{1};
};

TEST_F(MovesScreenTest, OpensOnTheCareerFighterWithItsSavedStyle) {
  Moves_Custom* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->Script_Prefab_Player1, nullptr);
  EXPECT_EQ(screen->Script_Prefab_Player1->Name, "My_LW_Fighter");
  // Two entries for the two fighters the fixture registered, although their names put them in
  // different weight classes.
  EXPECT_EQ(screen->Light_Weight_list.size(), 2u);
  EXPECT_TRUE(screen->MY_OwnFighters_Bool);
  EXPECT_EQ(TextAt("Canvas/FighterPanel/Fighting_Style_Text"), "STANDARD");
  EXPECT_EQ(TextAt("Canvas/StandupMoves/GoldPrice_Move"), "20");
  for (const eng::Template* tpl : screen->All_Moves) {
    EXPECT_GT(fighter_templates::ReadRootComponent<Moves>(*tpl)->Attack_Int, 12) << "the offline list";
  }
}

TEST_F(MovesScreenTest, UpgradePricesTheLevelZeroRecordAndTheTopLevel) {
  Moves_Custom* screen = Open();
  const int combo = ButtonOf(*screen, "Combo 01");
  ASSERT_GE(combo, 0);
  // Levels are kept in a file for the fighter, with the move's name as the tag.
  const std::string tag = "ALL_MY_MOVESMy_LW_Fighter.txt?tag=Combo 01";
  const struct {
    int stored;  // -1: none
    int gold, goldAfter, levelAfter;
    const char* price;
  } cases[] = {
      {-1, 20, 0, 2, "40"},   // a first upgrade charges 20 and stores 2
      {0, 19, 19, 0, "20"},   // a stored 0 is priced as level 1: 19 gold is not enough
      {0, 25, 5, 2, "40"},
      {2, 39, 39, 2, "40"},
      {9, 180, 0, 10, "200"},
      {10, 5000, 5000, 10, "200"},  // the top level
  };
  // An upgrade costs 20 gold times the present level. From a stored 9 it takes 9 x 20 = 180,
  // stores 10 and then shows 10 x 20 = 200, a price that is no longer charged. The row with 39
  // gold at level 2 is one short of 40 and must change nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // No record and a stored 0 are separate cases, so the record is deleted rather than written as
    // -1.
    if (c.stored >= 0) eng::SaveFiles::Save(tag, c.stored); else eng::SaveFiles::Delete(tag);
    eng::Prefs::SetInt("Gold", c.gold);
    // The press selects the move that UpgradeMove acts on, and comes after the level and gold of
    // this row are stored.
    screen->Move_StandUp_Btn_Pressed(combo);
    screen->UpgradeMove();
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), c.goldAfter);
    EXPECT_EQ(eng::SaveFiles::LoadInt(tag, -1), c.stored < 0 && c.levelAfter == 0 ? -1 : c.levelAfter);
    EXPECT_EQ(TextAt("Canvas/StandupMoves/GoldPrice_Move"), c.price);
    EXPECT_EQ(Active("Canvas/StandupMoves/UpgradeBtn"), c.levelAfter < 10);
    EXPECT_EQ(Active("Canvas/StandupMoves/MaxLevel"), c.levelAfter >= 10);
  }
}

TEST_F(MovesScreenTest, ComboAndClinchFigures) {
  Moves_Custom* screen = Open();
  const int combo = ButtonOf(*screen, "Combo 01");
  screen->Move_StandUp_Btn_Pressed(combo);
  EXPECT_EQ(TextAt("Canvas/StandupMoves/Combo_Mark_Text"), "x3");
  const Moves move = *fighter_templates::ReadMove("MovesPrefab/Combo 01");
  const auto* bar = world.Find("Moves/Canvas/StandupMoves/DamageBarMax")->GetComponent<eng::Image>();
  // The bar shows the tripled combo damage and is capped at a full bar.
  EXPECT_FLOAT_EQ(bar->fillAmount(), std::min(1.0f, move.BaseDamage * 3 / screen->Max_Base_Damage));
  const FighterStats& f = *screen->Script_Prefab_Player1;
  // The number is the preview for one hit at level 1, rounded; the tripling is told by the "x3"
  // mark and is not multiplied in here.
  EXPECT_EQ(TextAt("Canvas/StandupMoves/Base_Damage_Text"),
            std::to_string(static_cast<int>(std::lround(move_levels::DamagePreview(move.BaseDamage, f.Power, f.Speed, 1)))));

  const int clinch = ButtonOf(*screen, "Clinch");
  ASSERT_GE(clinch, 0);
  // Enough gold for an upgrade, so an unchanged balance at the end means the clinch itself was
  // refused and not the payment.
  eng::Prefs::SetInt("Gold", 1000);
  screen->Move_StandUp_Btn_Pressed(clinch);
  EXPECT_EQ(TextAt("Canvas/StandupMoves/Base_Damage_Text"), "");
  EXPECT_EQ(TextAt("Canvas/StandupMoves/Combo_Mark_Text"), "");
  EXPECT_EQ(TextAt(("Canvas/StandupMoves/MoveBtn" + std::to_string(clinch) + "/Level").c_str()), "");
  EXPECT_TRUE(Active("Canvas/StandupMoves/ClinchPanel"));
  EXPECT_FALSE(Active("Canvas/StandupMoves/UpgradeBtn"));
  screen->UpgradeMove();
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1000);
}

TEST_F(MovesScreenTest, ALockedStyleKeepsTheSavedOneUntilHiredThenItIsSavedAtOnce) {
  Moves_Custom* screen = Open();
  const std::string styleTag = fighter_record::Path("My_LW_Fighter", "fightingStyle");
  screen->SwipeStyleR();
  screen->SwipeStyleR();  // STANDARD -> FREESTYLE -> BRAWLER, both locked
  EXPECT_EQ(TextAt("Canvas/FighterPanel/Fighting_Style_Text"), "BRAWLER");
  EXPECT_TRUE(Active("Canvas/FighterPanel/HireBtn"));
  EXPECT_EQ(TextAt("Canvas/FighterPanel/PricePanel/GoldPriceText"), "2500");
  // Browsing to a locked style must not write it to the record.
  EXPECT_EQ(eng::SaveFiles::LoadString(styleTag), "STANDARD");

  // One silver short of the price: no charge, and the style stays locked.
  eng::Prefs::SetInt("Silver", 2499);
  screen->Buy_New_Style();
  EXPECT_EQ(eng::Prefs::GetInt("Silver"), 2499);
  eng::Prefs::SetInt("Silver", 2500);
  screen->Buy_New_Style();
  EXPECT_EQ(eng::Prefs::GetInt("Silver"), 0);
  EXPECT_EQ(eng::SaveFiles::LoadString(styleTag), "BRAWLER");
  // The style is stored as a name and as a number, and hiring has to update both.
  EXPECT_EQ(eng::SaveFiles::LoadInt(fighter_record::Path("My_LW_Fighter", "fightingStyleInt")), 3);
  // The hired style is recorded in a file that carries the fighter's name, which is why the other
  // fighter does not own it further down.
  EXPECT_EQ(eng::SaveFiles::LoadString("ALL_MY_COACHESMy_LW_Fighter.txt?tag=BRAWLER"), "BRAWLER");
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 1);
  screen->Buy_New_Style();  // owned: nothing more to pay
  EXPECT_EQ(eng::Prefs::GetInt("Silver"), 0);

  // Another fighter does not own it; back on the first one it is the saved style.
  screen->Player1SwipeR();
  EXPECT_EQ(screen->Script_Prefab_Player1->Name, "My_MW_Fighter");
  EXPECT_EQ(TextAt("Canvas/FighterPanel/Fighting_Style_Text"), "STANDARD");
  screen->Player1SwipeL();
  EXPECT_EQ(TextAt("Canvas/FighterPanel/Fighting_Style_Text"), "BRAWLER");
  EXPECT_FALSE(Active("Canvas/FighterPanel/HireBtn"));

  // Style swipes wrap both ways.
  for (int i = 0; i < 4; ++i) screen->SwipeStyleL();
  // BRAWLER is number 3, so three left swipes reach CLASSIC at 0 and the fourth wraps to the last
  // style, WUSHU. One swipe right then wraps back to CLASSIC.
  EXPECT_EQ(TextAt("Canvas/FighterPanel/Fighting_Style_Text"), "WUSHU");
  screen->SwipeStyleR();
  EXPECT_EQ(TextAt("Canvas/FighterPanel/Fighting_Style_Text"), "CLASSIC");
}

TEST_F(MovesScreenTest, WithNoFighterShownNothingIsHiredOrUpgraded) {
  // The save files go but the preferences stay, so the career preference still names a fighter
  // that has no record. The screen must open with no fighter instead of failing.
  eng::SaveFiles::DeleteAll();
  Moves_Custom* screen = Open();
  ASSERT_EQ(screen->Script_Prefab_Player1, nullptr);
  // Both balances would cover a style or an upgrade, so only the missing fighter can stop the
  // purchases.
  eng::Prefs::SetInt("Gold", 1000);
  eng::Prefs::SetInt("Silver", 10000);
  screen->SwipeStyleR();
  screen->Buy_New_Style();
  screen->UpgradeMove();
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1000);
  EXPECT_EQ(eng::Prefs::GetInt("Silver"), 10000);
}

TEST_F(MovesScreenTest, TheGroundPanelShowsTheTemplatesFiguresAndUpgradesNothing) {
  Moves_Custom* screen = Open();
  ASSERT_TRUE(eng::Widgets::Press(world, "Moves/Canvas/FighterPanel/GroundTabBtn"));
  // One frame lets the panel that the tab has just switched on set itself up before it is looked
  // at.
  world.Step(1.0f / 60);
  EXPECT_TRUE(screen->GroundBool);
  EXPECT_FALSE(Active("Canvas/StandupMoves"));
  auto* ground = world.FindObjectOfType<GroundMoves>();
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->Script_Prefab_Player1, nullptr);
  const auto tpl = fighter_templates::ReadFighter("My_LW_Fighter");
  EXPECT_FLOAT_EQ(ground->Script_Prefab_Player1->Power, tpl->Power) << "the template, not the record";

  // The expected moves come from CLASSIC although the saved record says STANDARD: this panel does
  // not follow the record's style.
  const auto style = fighter_templates::ReadStyle("CLASSIC");
  ASSERT_TRUE(style);
  const Moves first = *fighter_templates::ReadMove(style->Ground_List[0]);
  eng::Prefs::SetInt("Gold", 1000);
  ground->Move_StandUp_Btn_Pressed(0);
  EXPECT_EQ(TextAt("Canvas/GroundMoves/GoldPrice_Move"), "75");
  EXPECT_EQ(TextAt("Canvas/GroundMoves/Move_Name_Text"), first.Name);
  // The level is written straight to the store, and the next press has to pick it up: the price
  // goes from 75 to 300 and the upgrade button gives way to the top level mark.
  move_levels::Save("My_LW_Fighter", first.Name, 10);
  ground->Move_StandUp_Btn_Pressed(0);
  EXPECT_EQ(TextAt("Canvas/GroundMoves/GoldPrice_Move"), "300");
  EXPECT_FALSE(Active("Canvas/GroundMoves/UpgradeBtn"));
  EXPECT_TRUE(Active("Canvas/GroundMoves/MaxLevel"));
  ground->UpgradeMove();
  screen->UpgradeMove();  // the stand-up upgrade rests while the ground tab is on
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1000);
}

}  // namespace
