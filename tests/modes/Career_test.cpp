/*
 * Checks the career screen around the ladder: the texts of a win and loss record, and the fighter
 * preview with its swipes. CareerScreen saves three owned fighters first and then loads the scene,
 * so list, stats and ladder are built from the saves. The preference Current_Career_Fighter ties
 * the parts together: a test sets it before loading, the swipes rewrite it, and the ladder is
 * generated for the fighter it names.
 */
#include "modes/Career.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/CareerStageSwiping.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

TEST(CareerRecord, TextsShowTheCountersOrADash) {
  // A missing counter shows a dash but counts as 0 in the sum, so 2 wins alone give 2 fights and
  // 100%. With no fights at all, sum and percentage are dashes, as there is nothing to divide by.
  struct Case {
    int wins, loses;  // -1: not stored
    const char *w, *l, *fights, *pct;
  } cases[] = {{-1, -1, "-", "-", "-", "-"}, {3, 1, "3", "1", "4", "75%"}, {0, 0, "0", "0", "-", "-"},
               {2, -1, "2", "-", "2", "100%"}, {1, 2, "1", "2", "3", "33%"}, {-1, 4, "-", "4", "4", "0%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wins << " " << c.loses);
    SaveFiles::DeleteAll();
    if (c.wins >= 0) SaveFiles::Save("Oleg_Sorokin.txt?tag=Career_Wins", c.wins);
    if (c.loses >= 0) SaveFiles::Save("Oleg_Sorokin.txt?tag=Career_Loses", c.loses);
    const Career::Record r = Career::RecordOf("Oleg_Sorokin");
    EXPECT_EQ(r.wins, c.w);
    EXPECT_EQ(r.loses, c.l);
    EXPECT_EQ(r.fights, c.fights);
    EXPECT_EQ(r.pct, c.pct);
  }
}

// The career scene with three owned fighters, listed in template order.
class CareerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    for (const char* name : {"Bastien_Dufresne", "My_LW_Fighter", "Oleg_Sorokin"}) {
      auto f = fighter_templates::ReadFighter(name);
      ASSERT_TRUE(f) << name;
      // Equal stats make the expected sums easy to follow: 5 * 500 = 2500 before boosts.
      f->Health = f->Stamina = f->Power = f->Defense = f->Speed = 500;
      fighter_record::Write(*f, name, true, true);
      owned_fighters::Add(name);
    }
  }

  Career* Open(const char* careerFighter) {
    Prefs::SetString("Current_Career_Fighter", careerFighter);
    EXPECT_TRUE(world.LoadSceneNow("Career"));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    return world.FindObjectOfType<Career>();
  }

  static std::string Shown(const Career& c) { return c.Script_Prefab_Player1 ? c.Script_Prefab_Player1->Name : ""; }
  // The opponent of stage 0 stands for the whole ladder.
  static bool HasLadder(const char* f) { return SaveFiles::Exists(CareerStageSwiping::OpponentEntry(f, 0)); }

  eng::World world{1};
};

TEST_F(CareerScreen, OpensOnTheCareerFighterWithItsBoostedStatsAndRecord) {
  // The two boosts are added, not compounded: 10 + 5 = 15 percent of 500 is 75, hence 575, and
  // five such stats make 2875.
  Prefs::SetInt("PermanentBoostOleg_Sorokin", 10);
  SaveFiles::Save("Oleg_Sorokin.txt?tag=Boosts", 5);
  SaveFiles::Save("Oleg_Sorokin.txt?tag=Career_Wins", 3);
  SaveFiles::Save("Oleg_Sorokin.txt?tag=Career_Loses", 1);
  Career* c = Open("Oleg_Sorokin");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Light_Weight_list.size(), 3u);
  EXPECT_EQ(Shown(*c), "Oleg_Sorokin");
  EXPECT_EQ(c->Player1Counter, 2);
  EXPECT_EQ(c->Player1Power->text, "575");
  EXPECT_EQ(c->Player1TotalStrength->text, "2875");
  EXPECT_EQ(c->Player1TotalStrength2->text, "2875");
  EXPECT_EQ(c->C_TotalFights->text, "4");
  EXPECT_EQ(c->C_TotalPCT->text, "75%");
  EXPECT_NE(c->PreviousPlayer1GO, nullptr);
  EXPECT_EQ(Prefs::GetString("Player1"), "Oleg_Sorokin");
  EXPECT_TRUE(HasLadder("Oleg_Sorokin"));
}

TEST_F(CareerScreen, SwipesMakeTheShownFighterTheCareerFighterAndSwitchTheLadder) {
  Career* c = Open("Oleg_Sorokin");
  // Left to a fighter without a ladder: generated in place.
  c->Player1SwipeL();
  EXPECT_EQ(Shown(*c), "My_LW_Fighter");
  EXPECT_EQ(Prefs::GetString("Current_Career_Fighter"), "My_LW_Fighter");
  EXPECT_TRUE(HasLadder("My_LW_Fighter"));
  EXPECT_EQ(world.ActiveSceneName(), "Career");

  // Right past the end wraps to the first; without a ladder the scene opens again and builds it.
  c->Player1SwipeR();
  c->Player1SwipeR();
  EXPECT_EQ(Prefs::GetString("Current_Career_Fighter"), "Bastien_Dufresne");
  // The scene is reopened only in the following frames, so right after the swipe the ladder is
  // still missing.
  EXPECT_FALSE(HasLadder("Bastien_Dufresne"));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_TRUE(HasLadder("Bastien_Dufresne"));
  // The scene has been loaded again, so the component has to be looked up anew before it is used.
  c = world.FindObjectOfType<Career>();
  EXPECT_EQ(Shown(*c), "Bastien_Dufresne");
  EXPECT_EQ(c->Player1Counter, 0);

  // Browsing the class alone changes neither the career fighter nor the ladder.
  c->Check_WeightClass_Right(0);
  EXPECT_EQ(Shown(*c), "My_LW_Fighter");
  EXPECT_EQ(Prefs::GetString("Current_Career_Fighter"), "Bastien_Dufresne");
}

TEST_F(CareerScreen, ACareerFighterOutsideTheListLeavesThePreviewEmptyButTheLadderWorks) {
  // The first name stays the career fighter although it is not in the list, so the preview is
  // empty while its ladder is built. The other two are replaced by My_LW_Fighter.
  for (const char* f : {"My_HW_Fighter", "My_Multiplayer_Fighter", ""}) {
    SCOPED_TRACE(f);
    Career* c = Open(f);
    const bool replaced = std::string(f) != "My_HW_Fighter";
    EXPECT_EQ(Shown(*c), replaced ? "My_LW_Fighter" : "");
    if (!replaced) EXPECT_EQ(c->PreviousPlayer1GO, nullptr);
    EXPECT_TRUE(HasLadder(replaced ? "My_LW_Fighter" : f));
    // The screen names the career fighter before the ladder reads it.
    EXPECT_FALSE(HasLadder("My_Multiplayer_Fighter"));
    // From an empty preview a swipe must still land on a fighter of the list.
    c->Player1SwipeL();
    EXPECT_NE(Shown(*c), "");
  }
}

}  // namespace
