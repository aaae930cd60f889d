/*
 * Checks the panel that compares the player's fighter with the opponent before a fight. The stored
 * mode and preferences decide whose names are used, and one frame after creation the panel has
 * loaded both fighters and written their scaled, rounded figures. Everything must therefore be
 * stored before the world is stepped, and without a mode the panel stays blank.
 */
#include "modes/FighterInfo.h"

#include <gtest/gtest.h>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/GameMode.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

class FighterInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    // The player's created fighter at 200 in every stat, and a quick-fight opponent.
    auto me = fighter_templates::ReadFighter("My_LW_Fighter");
    // Health is then raised to 260, so its figure differs from Power's and two swapped texts would
    // be noticed. The total becomes 260 + 4 x 200 = 1060.
    for (float* s : {&me->Health, &me->Power, &me->Speed, &me->Stamina, &me->Defense}) *s = 200;
    me->Health = 260;
    fighter_record::Write(*me, "My_LW_Fighter", true);
    eng::Prefs::SetString("Player1", "My_LW_Fighter");
    eng::Prefs::SetString("Player2", "Sam_Rookie");
  }

  FighterInfo* Panel() {
    eng::GameObject* o = world.CreateObject("Panel");
    auto* panel = o->AddComponent<FighterInfo>();
    // Addresses of the panel's text fields, so that one loop can give each of them a text of its
    // own. They start empty, which the test without a mode relies on.
    eng::Text** slots[] = {&panel->playerHealth, &panel->playerStamina, &panel->playerPower, &panel->playerDefence,
                           &panel->playerSpeed,  &panel->playerTotal,   &panel->enemyHealth, &panel->enemyStamina,
                           &panel->enemyPower,   &panel->enemyDefence,  &panel->enemySpeed,  &panel->enemyTotal};
    for (eng::Text** slot : slots) *slot = world.CreateObject("Figure")->AddComponent<eng::Text>();
    return panel;
  }

  eng::World world{1};
};

TEST_F(FighterInfoTest, ShowsBothSidesAtTheScaleTheyFightAt) {
  // Three stored boosts add three percent, on top of the one percent that the player's figures get
  // even without boosts.
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Boosts", 3);
  game_mode::Write("QuickFight");
  FighterInfo* p = Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(p->player1, "My_LW_Fighter");
  EXPECT_EQ(p->Load_All_Boosts, 3);
  // (v + v/100 + v x 3/100) / 20: 260 gives 13.52, 200 gives 10.4.
  EXPECT_EQ(p->playerHealth->text, "14");
  EXPECT_EQ(p->playerPower->text, "10");
  // The total (1060 + 10.6 + 31.8) / 100.
  EXPECT_EQ(p->playerTotal->text, "11");
  // The opponent's template: 150 in every stat, 750 in all; 7.5 rounds away from zero.
  EXPECT_EQ(p->player2, "Sam_Rookie");
  EXPECT_EQ(p->enemyHealth->text, "8");
  EXPECT_EQ(p->enemyTotal->text, "8");
  ASSERT_NE(p->enemyScript, nullptr);
  EXPECT_EQ(p->enemyScript->Name, "Sam_Rookie");
  EXPECT_FALSE(p->enemyScript->YourFighter);  // no record applied
  ASSERT_NE(p->playerScript, nullptr);
  EXPECT_TRUE(p->playerScript->YourFighter);
}

TEST_F(FighterInfoTest, CareerTakesTheCareerFighterAndNoModeShowsNothing) {
  // Stepped before any mode is stored: the panel finds nothing to show and loads no fighter.
  FighterInfo* idle = Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(idle->playerHealth->text, "");
  EXPECT_EQ(idle->playerScript, nullptr);

  game_mode::Write("Career");
  // Player1 deliberately names someone else, so My_LW_Fighter on the panel can only come from the
  // career key.
  eng::Prefs::SetString("Player1", "Sam_Rookie");
  eng::Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  FighterInfo* p = Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(p->player1, "My_LW_Fighter");
  EXPECT_EQ(p->Load_All_Boosts, 0);
  EXPECT_EQ(p->playerHealth->text, "13");  // (260 + 2.6) / 20
}

}  // namespace
