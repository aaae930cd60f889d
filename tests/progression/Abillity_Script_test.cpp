/*
 * Checks how a training press turns shared ability points into a higher stat. Step picks the cost
 * from the balance, Gain picks a factor from the stat's current value, and the stat grows by their
 * product up to the template's value or 3000. The tests set the stat on the fighter and the
 * balance in eng::Prefs, call the trainer, then read back both along with the saved record, panels
 * and sounds. Start has to run before a press, since it builds the gain table.
 */
#include "progression/Abillity_Script.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Send_Training.h"
#include "progression/StoreFixture.h"

namespace {

using training::Stat;

// The cases sit on both sides of each threshold: 100 still gives 1 and 101 gives 5, 499 gives 10
// and 500 gives 25. Zero and negative balances also give 1, so whether there is a point to spend
// has to be checked separately.
TEST(TrainingStep, GrowsWithTheBalance) {
  const struct {
    int balance, step;
  } cases[] = {{-5, 1}, {0, 1}, {100, 1}, {101, 5}, {199, 5}, {200, 10}, {499, 10}, {500, 25}, {100000, 25}};
  for (const auto& c : cases) EXPECT_EQ(training::Step(c.balance), c.step) << c.balance;
}

// Entry i is 0.91 to the power i, and the index is the value's whole hundreds minus one, held to 0
// through 20. So 199.9 uses entry 0, 300 uses entry 2 (0.91 * 0.91 = 0.8281) and 2150 uses entry
// 20.
TEST(TrainingGain, ShrinksByNinePercentPerHundredAndHoldsAtTheLastEntry) {
  const std::vector<float> table = training::GainTable();
  ASSERT_EQ(table.size(), 21u);
  const struct {
    float value, gain;
  } cases[] = {{0, 1.0f},        {150, 1.0f},         {199.9f, 1.0f},      {200, 0.91f},
               {250, 0.91f},     {300, 0.8281f},      {2150, 0.151645f},   {2199, 0.151645f},
               // Past the table: the last entry, not a read past its end.
               {2200, 0.151645f}, {2999, 0.151645f}, {1e9f, 0.151645f}};
  for (const auto& c : cases) EXPECT_NEAR(training::Gain(table, c.value), c.gain, 1e-5f) << c.value;
}

// A trained fighter of the template "Fighters/Trainee" (every stat 1000, Power 3200), without a
// scene: the screen's texts, bars, panels and sounds made by hand.
class TrainingPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    eng::Resources::Add("Fighters/Trainee", eng::Json::parse(R"({"name": "Trainee", "components": [
      {"type": "FighterStats", "fields": {"Name": "Trainee", "Health": 1000, "Stamina": 1000,
       "Power": 3200, "Defense": 1000, "Speed": 1000}}]})"));
    trainer = world.CreateObject("TrainingScripts")->AddComponent<Abillity_Script>();
    beep = store_test::AddSound(world.CreateObject("Beep"));
    added = store_test::AddSound(world.CreateObject("Added"));
    trainer->BeepSoundGO = beep;
    trainer->Add_AbillitySound_GO = added;
    trainer->MAX_AbillityPointsBorderGO = Panel("MaxStat");
    trainer->Max_PermanentBorderGO = Panel("MaxTotal");
    trainer->Player1Power = store_test::MakeText(world, "PowerText");
    trainer->Player1TotalStrength = store_test::MakeText(world, "Total");
    eng::GameObject* bar = world.CreateObject("HealthBar");
    bar->AddComponent<eng::RectTransform>()->sizeDelta = {400, 20};
    trainer->HealthBar_Image = bar->AddComponent<eng::Image>();
    // The bar must be in place by now: its width of 400 becomes BarStartSize, which the bar test
    // relies on.
    world.Step(1.0f / 60);  // Start: the gain table, no listed fighter
    fighter = store_test::MakeFighter(world, "Trainee", 100);
    trainer->Script_Prefab_Player1 = fighter;
  }

  eng::GameObject* Panel(const char* name) {
    eng::GameObject* o = world.CreateObject(name);
    o->SetActive(false);
    return o;
  }

  // The default of -1 marks a missing record, so it cannot be mistaken for a stored 0.
  static float Stored(const char* tag) { return eng::SaveFiles::LoadFloat(fighter_record::Path("Trainee", tag), -1); }

  eng::World world{1};
  Abillity_Script* trainer = nullptr;
  FighterStats* fighter = nullptr;
  eng::GameObject* beep = nullptr;
  eng::GameObject* added = nullptr;
};

// Both the step and the gain come from the values before the press: a Power of 250 with 300 points
// becomes 250 + 10 * 0.91 = 259.1 and leaves 290 points.
TEST_F(TrainingPressTest, SpendsTheStepAndRaisesTheStatByTheGain) {
  const struct {
    float power;
    int balance;
    float expected;
    int balanceAfter;
  } cases[] = {
      {150, 150, 155, 145},      // step 5, gain 1
      {250, 300, 259.1f, 290},   // step 10, gain 0.91
      {2150, 600, 2150 + 25 * 0.151645f, 575},
      {3198, 500, 3000, 475},    // past both the template's 3200 and the cap: 3000, the whole step spent
      {2999.9f, 1, 3000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    fighter->Power = c.power;
    eng::Prefs::SetInt("AbillityPoints", c.balance);
    trainer->ADD_Abillity_Points_Power();
    EXPECT_NEAR(fighter->Power, c.expected, 1e-3f);
    EXPECT_NEAR(Stored("Power"), c.expected, 1e-3f) << "written as the final value";
    EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), c.balanceAfter);
  }
  EXPECT_EQ(store_test::SoundsFrom("Added"), 5);
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 0);
}

// At 998 the gain is 0.91 to the power 8, about 0.47, so 25 points would add about 11.8; the raise
// stops at 1000 and all 25 are still charged. TrainingBoost multiplies the raise: 5 * 1 * 2 takes
// Speed from 150 to 160.
TEST_F(TrainingPressTest, EndsExactlyAtTheTemplateValueAndTrainingBoostScalesTheGain) {
  fighter->Health = 998;
  eng::Prefs::SetInt("AbillityPoints", 500);
  trainer->ADD_Abillity_Points_Health();
  EXPECT_FLOAT_EQ(fighter->Health, 1000);
  EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), 475);

  fighter->TrainingBoost = 2;
  fighter->Speed = 150;
  eng::Prefs::SetInt("AbillityPoints", 150);
  trainer->ADD_Abillity_Points_Speed();
  EXPECT_FLOAT_EQ(fighter->Speed, 160);
}

// The total limit is the sum of the template's stats, 4 * 1000 + 3200 = 7200. The first case
// reaches it exactly (1000 + 4 * 1550) with Health also at its limit and no points, so the one
// open panel shows which check comes first. In the third the total is just 1400, and the stat
// check wins over the empty balance.
TEST_F(TrainingPressTest, RefusesInOrderTotalThenStatThenBalanceAndSpendsNothing) {
  const struct {
    const char* what;
    float health, others;  // the Power ceiling is 3200, the others 1000
    int balance;
    bool totalPanel, statPanel;
  } cases[] = {
      // Total reached (the other stats carried past their values by plain increments).
      {"total first", 1000, 1550, 0, true, false},
      {"total though health is below", 500, 1700, 50, true, false},
      {"stat at its value", 1000, 100, 0, false, true},
      {"no points", 100, 100, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Closed by hand so that a panel opened in an earlier case cannot count for this one.
    trainer->MAX_AbillityPointsBorderGO->SetActive(false);
    trainer->Max_PermanentBorderGO->SetActive(false);
    fighter->Health = c.health;
    fighter->Power = fighter->Stamina = fighter->Defense = fighter->Speed = c.others;
    eng::Prefs::SetInt("AbillityPoints", c.balance);
    const int beeps = store_test::SoundsFrom("Beep");
    trainer->ADD_Abillity_Points_Health();
    EXPECT_FLOAT_EQ(fighter->Health, c.health);
    EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), c.balance);
    EXPECT_EQ(trainer->Max_PermanentBorderGO->activeSelf(), c.totalPanel);
    EXPECT_EQ(trainer->MAX_AbillityPointsBorderGO->activeSelf(), c.statPanel);
    EXPECT_EQ(store_test::SoundsFrom("Beep"), beeps + 1);
    EXPECT_FALSE(eng::SaveFiles::Exists(fighter_record::Path("Trainee", "Health")));
  }
}

TEST_F(TrainingPressTest, WithNoFighterShownAPressOnlyRefuses) {
  trainer->Script_Prefab_Player1 = nullptr;
  eng::Prefs::SetInt("AbillityPoints", 300);
  trainer->ADD_Abillity_Points_Power();
  EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), 300);
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 1);
}

// The template's value is compared with the stat before the increment, so 999 still takes the
// whole 5; this is how a stat can pass that value. The cap of 3000 does trim the result: 2990 + 25
// ends at 3000.
TEST_F(TrainingPressTest, PlainIncrementsSpendNothingAndStopOnlyAtTheValueOrTheCap) {
  eng::Prefs::SetInt("AbillityPoints", 40);
  fighter->Stamina = 1000;  // at its value: unchanged
  trainer->Recalc_Stamina(5);
  EXPECT_FLOAT_EQ(fighter->Stamina, 1000);
  fighter->Defense = 999;  // just below: the whole amount, past the value
  trainer->Recalc_Defence(5);
  EXPECT_FLOAT_EQ(fighter->Defense, 1004);
  fighter->Power = 2990;
  trainer->Recalc_Power(25);
  EXPECT_FLOAT_EQ(fighter->Power, 3000);
  EXPECT_FLOAT_EQ(Stored("Power"), 3000);
  fighter->Health = 250;  // Health alone takes the gain table
  trainer->Recalc_Health(10);
  EXPECT_NEAR(fighter->Health, 259.1f, 1e-3f);
  EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), 40);
  EXPECT_EQ(store_test::SoundsFrom("Added"), 0);
}

// The width is the start width times value over range: 400 * 1000 / 2300 = 173.913, and for the
// lightweight 400 * 1000 / 2000 = 200. The fighter's Name alone selects the range.
TEST_F(TrainingPressTest, BarsScaleByTheLightweightOrTheOtherFightersRange) {
  ASSERT_FLOAT_EQ(trainer->BarStartSize, 400);
  const auto width = [&] { return trainer->HealthBar_Image->GetComponent<eng::RectTransform>()->size().x; };
  trainer->Re_Calc_Bars(trainer->HealthBar_Image, 1000);
  EXPECT_NEAR(width(), 173.913f, 1e-3f);
  fighter->Name = fighter_record::kMyLightweight;
  trainer->Re_Calc_Bars(trainer->HealthBar_Image, 1000);
  EXPECT_FLOAT_EQ(width(), 200);
}

TEST_F(TrainingPressTest, TheStatButtonsForwardByTheirNameOnly) {
  auto* send = world.CreateObject("Btn")->AddComponent<Send_Training>();
  send->trainingScript = trainer;
  eng::Prefs::SetInt("AbillityPoints", 100);
  fighter->Power = 150;
  // The match is exact and case-sensitive, so of these four names just "Power" spends a point; at
  // a balance of 100 the step is 1.
  for (const char* name : {"Power", "power", "Defense", ""}) {
    send->To_Add_Attribut = name;
    send->Add_training_P();
  }
  EXPECT_FLOAT_EQ(fighter->Power, 151);
  EXPECT_FLOAT_EQ(fighter->Defense, 100) << "\"Defense\" is not a button's name: the buttons say \"Defence\"";
  send->To_Add_Attribut = "Defence";
  send->Add_training_P();
  EXPECT_FLOAT_EQ(fighter->Defense, 101);
}

}  // namespace
