/*
 * Opens the career screen at chosen stages and checks which notice panels appear and what the
 * champion rewards pay. Each Visit builds a new world, so only preferences remember what was
 * already shown or paid, and the order of visits within a test matters.
 */
#include "progression/FirstTimeCareer.h"

#include <gtest/gtest.h>

#include <string>

#include "modes/CareerStageSwiping.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using eng::Prefs;

class Notices : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::DeleteAll(); }

  // Opens the screen at that stage of that career fighter; returns which panels showed:
  // W welcome, R rate-it, 1 stage-100 champion, 5 stage-150 champion.
  std::string Visit(int stage, const char* fighter = "My_LW_Fighter") {
    Prefs::SetString("Current_Career_Fighter", fighter);
    eng::World world(1);
    auto* ladder = world.CreateObject("Ladder")->AddComponent<CareerStageSwiping>();
    // The ladder only supplies the stage number here; it is disabled so that its own code does not
    // run on the bare object.
    ladder->SetEnabled(false);
    ladder->CurrentStageCounter = stage;
    auto* notices = world.CreateObject("Notices")->AddComponent<FirstTimeCareer>();
    notices->Career_Script = ladder;
    // These are the addresses of the component's own fields, so the loop below fills them
    // directly. Their order must match the marks further down.
    eng::GameObject** panels[] = {&notices->WelcomePanel, &notices->RateItBanner, &notices->Champion100Panel,
                                  &notices->Champion150Panel};
    for (eng::GameObject** p : panels) {
      *p = world.CreateObject("Panel");
      (*p)->SetActive(false);
    }
    notices->Champion100GoldText = world.CreateObject("Gold")->AddComponent<eng::Text>();
    notices->Champion150BoostsText = world.CreateObject("Boosts")->AddComponent<eng::Text>();
    world.Step(1.0f / 60);
    std::string out;
    const char marks[] = {'W', 'R', '1', '5'};
    for (int i = 0; i < 4; ++i) {
      if ((*panels[i])->activeSelf()) out += marks[i];
    }
    // Copied out because the text objects go with the world when this returns.
    lastGoldText = notices->Champion100GoldText->text;
    lastBoostsText = notices->Champion150BoostsText->text;
    return out;
  }

  std::string lastGoldText, lastBoostsText;
};

TEST_F(Notices, EachNoticeShowsOnceAtItsStage) {
  // The rows build on each other: a repeated stage expects nothing because the row before used up
  // its notice, and stage 6 has none.
  struct Case {
    int stage;
    const char* shown;
  } cases[] = {{0, "W"}, {0, ""},   {5, "R"},   {5, ""},  {15, "R"}, {25, "R"}, {40, "R"}, {50, "R"},
               {100, "1"}, {100, ""}, {101, "R"}, {125, "R"}, {125, ""}, {150, "5"}, {150, ""}, {6, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(Visit(c.stage), c.shown);
  }
}

TEST_F(Notices, ChampionRewardsPayOncePerCareerFighter) {
  Prefs::SetInt("FirstTime_Career", 1);
  Prefs::SetInt("Gold", 500);
  EXPECT_EQ(Visit(100), "1");
  EXPECT_EQ(Prefs::GetInt("Gold"), 1500);
  EXPECT_EQ(Prefs::GetInt("PermanentBoosts"), 2);
  EXPECT_EQ(lastGoldText, "X 1500");
  EXPECT_EQ(Visit(100), "");
  EXPECT_EQ(Prefs::GetInt("Gold"), 1500);
  // Another fighter is paid afresh from the same purse: 1500 + 1000 at stage 100 and + 2000 at
  // stage 150 make 4500 gold, and 2 + 2 + 5 make 9 boosts.
  EXPECT_EQ(Visit(100, "Oleg_Sorokin"), "1");
  EXPECT_EQ(Prefs::GetInt("FirstTime_Career_100Oleg_Sorokin"), 1);
  EXPECT_EQ(Visit(150, "Oleg_Sorokin"), "5");
  // The mark for stage 150 is stored under a key with 130 in it, followed by the fighter's name.
  EXPECT_EQ(Prefs::GetInt("FirstTime_Career_130Oleg_Sorokin"), 1);
  EXPECT_EQ(Prefs::GetInt("Gold"), 4500);
  EXPECT_EQ(Prefs::GetInt("PermanentBoosts"), 9);
  EXPECT_EQ(lastBoostsText, "X 9");
}

}  // namespace
