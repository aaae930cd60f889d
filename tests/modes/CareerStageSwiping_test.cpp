/*
 * Tests the career ladder from two sides. LadderBuild feeds invented pools to a bare component,
 * sorts and shuffles them before BuildLadder draws on them, and checks which name lands on which
 * of the 150 stages. CareerLadder saves a stage and a count of opened boxes, loads the career
 * scene, which takes its state from those saves, and then presses buttons and reads back pages,
 * stars, box and stored opponents. State therefore has to be saved before the scene is loaded, and
 * frames stepped before results are read.
 */
#include "modes/CareerStageSwiping.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "modes/GameMode.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Unboxing.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// The totals rise by 10 with the index, so the number in a name is also its rank: R0 is the
// weakest store fighter. The first field stays null because these tests work with names and totals
// alone.
std::vector<CareerPoolFighter> Pool(const char* prefix, int count, int firstTotal = 1000) {
  std::vector<CareerPoolFighter> out;
  for (int i = 0; i < count; ++i) out.push_back({nullptr, prefix + std::to_string(i), firstTotal + 10 * i});
  return out;
}

// The generation over pools of chosen sizes, on a bare component.
class LadderBuild : public ::testing::Test {
 protected:
  // Returns the opponents' names indexed by stage. Each call uses a new component, so the pools of
  // one case never mix with those of another.
  std::vector<std::string> Build(int generics, int stores, int legends, int maxStages = 150) {
    CareerStageSwiping* c = world.CreateObject("Ladder")->AddComponent<CareerStageSwiping>();
    c->ALL_Generic_Fighters = Pool("G", generics);
    // Named variables rather than temporaries: SortFunction takes its list by reference and leaves
    // it empty.
    std::vector<CareerPoolFighter> real = Pool("R", stores), legendary = Pool("L", legends, 5000);
    c->SortFunction(real);
    c->SortFunctionLegendary(legendary);
    c->RandomizeGenerics();
    c->MaxStages = maxStages;
    c->BuildLadder();
    std::vector<std::string> names;
    for (const CareerPoolFighter& f : c->Complete_LightWeightCareer) names.push_back(f.Name);
    return names;
  }
  eng::World world{7};
};

TEST_F(LadderBuild, NamedOpponentsTakeTheirPlacesForEachPoolSize) {
  struct Case {
    int stores;
    std::map<int, std::string> named;  // stage -> sorted store fighter
  };
  // Below stage 100 - n a store fighter stands on every fifth stage; from there up to 129 on each
  // one. With ten, the cursor goes from 2 at stage 4 to 9 at stage 39 and wraps to 0 at 44. With
  // sixteen, the cycle starts at 84 with R0, and 45 stages later 45 % 16 = 13 gives R13 at 129.
  const Case cases[] = {
      // a = 100 - 60 = 40: the cursor starts at 10 - 8 = 2, then 44..89 run 0..9 and 90..129 cycle.
      {10, {{4, "R2"}, {39, "R9"}, {44, "R0"}, {89, "R9"}, {90, "R0"}, {99, "R9"}, {129, "R9"}, {120, "R0"}}},
      // Sixteen or more: a < 5, so the weakest comes first.
      {16, {{4, "R0"}, {9, "R1"}, {79, "R15"}, {84, "R0"}, {129, "R13"}}},
      // Fewer than nine would start below 0: held at the weakest.
      {5, {{4, "R0"}, {9, "R1"}, {24, "R4"}, {29, "R0"}, {95, "R0"}, {99, "R4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stores);
    const std::vector<std::string> ladder = Build(8, c.stores, 0);
    ASSERT_EQ(ladder.size(), 150u);
    for (const auto& [stage, name] : c.named) EXPECT_EQ(ladder[stage], name) << "stage " << stage;
    // Between the named ones, only generic fighters, up to stage 100 - n.
    for (int j = 0; j < 100 - c.stores; ++j) EXPECT_EQ(ladder[j][0], (j + 1) % 5 == 0 ? 'R' : 'G') << "stage " << j;
  }
}

TEST_F(LadderBuild, EachShuffleHandsOutAllButOneGenericFighter) {
  for (int g : {2, 4, 9}) {
    SCOPED_TRACE(g);
    const std::vector<std::string> ladder = Build(g, 10, 0);
    std::vector<std::string> generics;
    // With ten store fighters the generic ones end before stage 100 - 10 = 90. Every fifth of
    // these stages is a store fighter's, which leaves 72 generic places.
    for (int j = 0; j < 90; ++j) {
      if (ladder[j][0] == 'G') generics.push_back(ladder[j]);
    }
    // Each run of g - 1 between two shuffles holds no fighter twice.
    for (size_t at = 0; at + (g - 1) <= generics.size(); at += g - 1) {
      const std::set<std::string> run(generics.begin() + at, generics.begin() + at + (g - 1));
      EXPECT_EQ(run.size(), static_cast<size_t>(g - 1)) << "run from " << at;
    }
  }
}

// Middleweight and heavyweight ladders have no legendary stages, a lightweight one may have fewer than
// twenty: every stage up to the last gets an opponent, the last one the final opponent.
TEST_F(LadderBuild, EveryStartableStageHasAnOpponent) {
  // Stage 130 is the first legendary place, and it is compared only when a name is given. For
  // twenty store fighters the cycle covers stages 80 to 129, 50 in all, and 50 % 20 = 10 makes R10
  // the next. With all pools empty the final opponent fills the ladder.
  struct Case {
    int generics, stores, legends;
    const char* at130;
    const char* last;
  } cases[] = {
      {8, 20, 0, "R10", "END_Career_Fight_LW"},   // heavyweight: 50 cycled stages end at cursor 10
      {8, 10, 20, "L0", "L19"},                   // a full lightweight ladder stays as it is
      {8, 10, 6, "L0", "END_Career_Fight_LW"},    // six legends, then the store fighters again
      {0, 10, 0, "", "END_Career_Fight_LW"},      // no generic fighters: their places are skipped
      {8, 0, 0, "", "END_Career_Fight_LW"},       // no store fighters at all
      {0, 0, 0, "END_Career_Fight_LW", "END_Career_Fight_LW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.generics << " " << c.stores << " " << c.legends);
    const std::vector<std::string> ladder = Build(c.generics, c.stores, c.legends);
    ASSERT_EQ(ladder.size(), 150u);
    for (const std::string& name : ladder) EXPECT_FALSE(name.empty());
    if (*c.at130) EXPECT_EQ(ladder[130], c.at130);
    EXPECT_EQ(ladder.back(), c.last);
  }
}

TEST_F(LadderBuild, EqualTotalsKeepTheirLoadOrder) {
  // The sort has to be stable: b comes before d at 700 and a before c at 900, as in the input. A
  // plain std::sort gives no such promise for equal totals.
  CareerStageSwiping* c = world.CreateObject("Ladder")->AddComponent<CareerStageSwiping>();
  std::vector<CareerPoolFighter> pool = {{nullptr, "a", 900}, {nullptr, "b", 700}, {nullptr, "c", 900},
                                         {nullptr, "d", 700}, {nullptr, "e", 800}};
  c->SortFunction(pool);
  std::vector<std::string> names;
  for (const auto& f : c->All_Real_Guys_Sorted) names.push_back(f.Name);
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "e", "a", "c"}));
  EXPECT_TRUE(pool.empty());
}

// ---------------------------------------------------------------------------------------------
// The ladder on the career scene

class CareerLadder : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  }

  // A negative boxes leaves the count unsaved, as in a career that has not opened a box yet.
  // Callers take the returned pointer anew after each call, since loading the scene again brings a
  // new ladder component.
  CareerStageSwiping* Open(int stage, int boxes) {
    SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", stage);
    if (boxes >= 0) SaveFiles::Save("My_LW_FighterCareerRewards.txt?tag=CareerBoxStage", boxes);
    EXPECT_TRUE(world.LoadSceneNow("Career"));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    return world.FindObjectOfType<CareerStageSwiping>();
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
  }

  // Per button: 'o' open, 'c' current (open and animated), '-' locked; '*' after it when its star shows.
  static std::string Buttons(const CareerStageSwiping& c) {
    std::string out;
    for (size_t i = 0; i < c.ALL_Stage_Btns_LightWeight.size(); ++i) {
      eng::GameObject* b = c.ALL_Stage_Btns_LightWeight[i];
      const bool on = b->GetComponent<eng::Button>()->enabled();
      const bool animated = b->GetComponent<eng::Animator>()->enabled();
      const bool white = b->GetComponent<eng::Image>()->color.a == 1;
      // The two signs of an open button must agree: it can be pressed exactly when its picture is
      // fully opaque.
      EXPECT_EQ(on, white) << "button " << i;
      out += !on ? '-' : animated ? 'c' : 'o';
      if (c.Stars_List[i]->activeSelf()) out += '*';
    }
    return out;
  }

  static std::string Box(const CareerStageSwiping& c) {
    const eng::Image* image = c.BoxGO->GetComponent<eng::Image>();
    std::string out = image->sprite ? image->sprite->name : "none";
    // An enabled button means the box can be opened now. With the button off, full opacity marks a
    // box already opened and a faded one a box not yet earned.
    out += c.BoxGO->GetComponent<eng::Button>()->enabled() ? " waiting" : image->color.a == 1 ? " open" : " locked";
    return out;
  }

  static std::string Arrows(const CareerStageSwiping& c) {
    return std::string(c.SwipeLeft_GO->activeSelf() ? "<" : " ") + (c.SwipeRight_GO->activeSelf() ? ">" : " ");
  }

  eng::World world{3};
};

TEST_F(CareerLadder, PagesButtonsAndBoxFollowTheStage) {
  // Pages hold five stages and classes ten: stage 24 lies on page 24 / 5 + 1 = 5 and in class 24 /
  // 10 = 2. A box waits when fewer are opened than pages are done: at stage 40 that is 6 against
  // 8. The stores are wiped once per test, not per case, so the row with -1 has to stay first or
  // it would find the count of the row before.
  struct Case {
    int stage, boxes;
    const char* label;
    const char* buttons;
    const char* arrows;
    const char* box;
    int classShown;
  } cases[] = {
      {0, -1, "1/30", "c----", " >", "Career/Box locked", 0},
      {7, 1, "2/30", "o*o*c--", "<>", "Career/Box locked", 0},
      {24, 4, "5/30", "o*o*o*o*c", "<>", "Career/Box locked", 2},
      // A waiting box locks every stage: the page of the next stage, labelled with the pages done.
      {5, 0, "1/30", "-----", "<>", "Career/Box waiting", 0},
      {40, 6, "8/30", "-----", "<>", "Career/Box waiting", 4},
      {147, 29, "30/30", "o*o*c--", "< ", "Career/BoxGold locked", 14},
      // The last page's stars stay: every stage is done, only the gold box is left.
      {150, 29, "30/30", "-*-*-*-*-*", "< ", "Career/BoxGold waiting", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    CareerStageSwiping* ladder = Open(c.stage, c.boxes);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->CareerStage_Text->text, c.label);
    EXPECT_EQ(Buttons(*ladder), c.buttons);
    EXPECT_EQ(Arrows(*ladder), c.arrows);
    EXPECT_EQ(Box(*ladder), c.box);
    for (size_t i = 0; i < ladder->Career_Classes.size(); ++i) {
      EXPECT_EQ(ladder->Career_Classes[i]->activeSelf(), static_cast<int>(i) == c.classShown) << "class " << i;
    }
  }
}

TEST_F(CareerLadder, OpeningTheWaitingBoxRevealsItAndFreesTheNextStage) {
  CareerStageSwiping* ladder = Open(5, 0);
  ladder->PressOnBox();
  // The count is stored at the press, before the reveal has finished, so it does not depend on the
  // player staying for it.
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareerRewards.txt?tag=CareerBoxStage"), 1);
  world.Step(1.0f / 60);
  EXPECT_TRUE(ladder->BlockingLayer->activeSelf());
  // Here "locked" means only that the button is off and the picture not fully opaque; the sprite
  // already shows the opened box.
  EXPECT_EQ(Box(*ladder), "Career/BoxOpen locked");
  Run(0.6f);
  EXPECT_FALSE(ladder->BlockingLayer->activeSelf());
  EXPECT_TRUE(ladder->unboxing_script->gameObject()->activeSelf());
  EXPECT_EQ(ladder->CareerStage_Text->text, "2/30");
  EXPECT_EQ(Buttons(*ladder), "c----");
  EXPECT_EQ(Box(*ladder), "Career/Box locked");
  // The page before shows its opened box and every stage done.
  ladder->SwipeStageLeft();
  EXPECT_EQ(ladder->CareerStage_Text->text, "1/30");
  EXPECT_EQ(Buttons(*ladder), "o*o*o*o*o*");
  EXPECT_EQ(Box(*ladder), "Career/BoxOpen open");
}

TEST_F(CareerLadder, TheGoldBoxOfTheLastPageIsRememberedOnceOpened) {
  CareerStageSwiping* ladder = Open(150, 29);
  ladder->PressOnBox();
  Run(0.6f);
  // There is no page after the thirtieth to move on to, so the opened state is kept under a key of
  // its own. The key ends in the fighter's name, which keeps the careers apart.
  EXPECT_EQ(Prefs::GetInt("BrokenBox_26My_LW_Fighter"), 1);
  EXPECT_EQ(ladder->CareerStage_Text->text, "30/30");
  EXPECT_EQ(Buttons(*ladder), "o*o*o*o*o*");
  EXPECT_EQ(Box(*ladder), "Career/BoxGoldOpen open");

  // The preferences are not wiped in between, so the flag written above is still set when the
  // scene loads again.
  ladder = Open(150, 30);
  EXPECT_EQ(Box(*ladder), "Career/BoxGoldOpen open");
}

TEST_F(CareerLadder, WhileABoxWaitsTheArrowsComeBackToItsPage) {
  // Stage 10 has 10 / 5 = 2 pages done against one opened box, so a box is waiting.
  CareerStageSwiping* ladder = Open(10, 1);
  ladder->SwipeStageLeft();
  EXPECT_EQ(ladder->CareerStage_Text->text, "2/30");
  EXPECT_EQ(ladder->PageCounter_Index, 2);
  ladder->SwipeStageRight();
  EXPECT_EQ(ladder->PageCounter_Index, 2);
  EXPECT_EQ(Buttons(*ladder), "-----");
}

TEST_F(CareerLadder, AStageButtonStartsItsFightThroughTheShowOrThePressScene) {
  for (int button : {0, 4}) {
    SCOPED_TRACE(button);
    CareerStageSwiping* ladder = Open(12, 2);
    // Stage 12 opens the page with index 2; one swipe back shows stages 5 to 9. Button 0 therefore
    // starts stage 5 and button 4 stage 9, the last of the page, which goes through the press
    // scene. Both stages are already won, so they can be played again.
    ladder->SwipeStageLeft();
    ladder->StartFight(button);
    // The scene changes after a delay, so the frames have to run before the active scene is read.
    Run(1.5f);
    EXPECT_EQ(world.ActiveSceneName(), button == 4 ? "CareerPress" : "CareerShow");
    EXPECT_EQ(game_mode::Read(), "Career");
    EXPECT_EQ(Prefs::GetInt("My_Selected_Opponent_Career_Stage"), 5 + button);
    EXPECT_EQ(Prefs::GetInt("Current_Career_Opponent_Int"), 5 + button);
  }
}

// The stored ladders of the game's own fighters, generated when the scene opens.
TEST_F(CareerLadder, EveryClassStoresAWholeLadderOnce) {
  for (const char* fighter : {"My_LW_Fighter", "My_MW_Fighter"}) {
    SCOPED_TRACE(fighter);
    Prefs::SetString("Current_Career_Fighter", fighter);
    ASSERT_TRUE(world.LoadSceneNow("Career"));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    const std::string file = std::string(fighter) + "Career.txt?tag=";
    EXPECT_EQ(SaveFiles::LoadInt(file + "Career_Max_Stages"), 150);
    for (int i = 0; i < 150; ++i) EXPECT_TRUE(SaveFiles::Exists(file + "Career_Opponent_Stage" + std::to_string(i))) << i;
    // Stages are stored as 0 to 149; an entry 150 would mean the loop ran one too far.
    EXPECT_FALSE(SaveFiles::Exists(file + "Career_Opponent_Stage150"));
    // Kept as stored: opening again regenerates nothing.
    const std::string first = SaveFiles::LoadString(file + "Career_Opponent_Stage0");
    // A known name replaces the stored opponent as a marker: generating the ladder again would
    // write over it. The name generated first is printed if the check fails.
    SaveFiles::Save(file + "Career_Opponent_Stage0", "Sam_Rookie");
    ASSERT_TRUE(world.LoadSceneNow("Career"));
    world.Step(1.0f / 60);
    EXPECT_EQ(SaveFiles::LoadString(file + "Career_Opponent_Stage0"), "Sam_Rookie") << first;
  }
}

TEST_F(CareerLadder, AShortStoredLadderIsExtendedAndKeepsItsOpponents) {
  const std::string file = "My_LW_FighterCareer.txt?tag=";
  for (int i = 0; i < 26; ++i) SaveFiles::Save(file + "Career_Opponent_Stage" + std::to_string(i), "Sam_Rookie");
  // The count is also the first index to fill: entries 0 to 25 must stay and the new ones begin at
  // 26.
  SaveFiles::Save(file + "Career_Max_Stages", 26);
  Open(3, 0);
  EXPECT_EQ(SaveFiles::LoadInt(file + "Career_Max_Stages"), 150);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(SaveFiles::LoadString(file + "Career_Opponent_Stage" + std::to_string(i)), "Sam_Rookie");
  EXPECT_NE(SaveFiles::LoadString(file + "Career_Opponent_Stage26"), "Sam_Rookie");
  EXPECT_EQ(SaveFiles::LoadString(file + "Career_Opponent_Stage149"), "END_Career_Fight_LW");
  // Extending the ladder must not touch the progress already made on it.
  EXPECT_EQ(SaveFiles::LoadInt(file + "CareerStage"), 3);
}

}  // namespace
