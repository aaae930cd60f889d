/*
 * Checks the career screen, where a fighter is chosen from a weight list, and the start that
 * stores the choice and loads the next scene. Screen builds a disabled screen with a given number
 * of fighters; a test enables it and runs a frame, after which the first fighter is shown.
 * StartCareer takes the fighter from that screen, so the screen has to be open before
 * LoadLevelFunc is called.
 */
#include "modes/CareerSelection.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterStats.h"
#include "modes/StartCareer.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

class CareerStart : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    // An empty scene is enough: the tests only look at whether its name becomes the active one.
    eng::World::RegisterScene("StartedCareer", [](eng::World&) {});
  }

  // A screen whose light list holds copies of the first `count` fighter templates.
  CareerSelection* Screen(int count) {
    eng::GameObject* o = world.CreateObject("Fighters");
    auto* screen = o->AddComponent<CareerSelection>();
    // Disabled until the list is filled, so that the screen does not open on a list still being
    // built.
    screen->SetEnabled(false);
    screen->CareerStage = world.CreateObject("Stage")->AddComponent<eng::Text>();
    for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
      // Counts accepted fighters, not templates, so one without FighterStats takes no place. If
      // the templates run out first, the list stays shorter than asked.
      if (static_cast<int>(screen->Light_Weight_list.size()) == count) break;
      eng::GameObject* f = world.Instantiate(*tpl, o);
      if (f->GetComponent<FighterStats>()) screen->Light_Weight_list.push_back(f);
    }
    return screen;
  }

  static int ShownAt(const CareerSelection& s) {
    for (size_t i = 0; i < s.Light_Weight_list.size(); ++i) {
      if (s.Light_Weight_list[i]->GetComponent<FighterStats>() == s.Script_Prefab_Player1) return static_cast<int>(i);
    }
    return -1;
  }

  eng::World world{1};
};

TEST_F(CareerStart, PresetsStepWithinTheList) {
  struct Case {
    int fighters;
    int quickFight, career;
  } cases[] = {{1, 0, 0}, {8, 7, 6}, {12, 8, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fighters);
    CareerSelection* s = Screen(c.fighters);
    s->SetEnabled(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(ShownAt(*s), 0) << "opens on the first fighter";
    // With 12 fighters QuickFight goes from 0 to 8 and Career then to 7. With 8 the first stops at
    // the last index, 7, and with one fighter both stay at 0. League leaves the choice alone.
    s->CheckGameMode("QuickFight");
    EXPECT_EQ(ShownAt(*s), c.quickFight);
    s->CheckGameMode("Career");
    EXPECT_EQ(ShownAt(*s), c.career);
    s->CheckGameMode("League");
    EXPECT_EQ(ShownAt(*s), c.career);
    world.Destroy(s->gameObject());
  }
}

TEST_F(CareerStart, AnEmptyListShowsNothingAndTheStartStaysInert) {
  CareerSelection* s = Screen(3);
  s->SetEnabled(true);
  world.Step(1.0f / 60);
  FighterStats* first = s->Script_Prefab_Player1;
  ASSERT_NE(first, nullptr);
  s->SwipeR_WeightClass_player1();  // the middle list: empty
  // A swipe in an empty list must keep the fighter shown before, not clear it.
  s->Player1SwipeL();
  EXPECT_EQ(s->Script_Prefab_Player1, first);

  CareerSelection* none = Screen(0);
  none->SetEnabled(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(none->Script_Prefab_Player1, nullptr);
  auto* start = world.CreateObject("Start")->AddComponent<StartCareer>();
  start->Career_Selection_Script = none;
  start->LoadLevelFunc("StartedCareer");
  world.Step(1.0f / 60);
  EXPECT_NE(world.ActiveSceneName(), "StartedCareer");
  EXPECT_FALSE(Prefs::HasKey("Current_Career_Fighter"));
}

TEST_F(CareerStart, TheStartNamesTheCareerFighterAndCreatesOnlyAMissingStage) {
  // -1 stands for no saved stage. The screen then shows 1 while the start stores 0; a stage
  // already saved, even 0, is shown and kept as it is.
  for (int stored : {-1, 0, 12}) {
    SCOPED_TRACE(stored);
    SaveFiles::DeleteAll();
    CareerSelection* s = Screen(2);
    s->SetEnabled(true);
    world.Step(1.0f / 60);
    const std::string name = s->Script_Prefab_Player1->Name;
    const std::string stage = name + "Career.txt?tag=CareerStage";
    if (stored >= 0) SaveFiles::Save(stage, stored);
    // The stage was saved after the screen had opened, so the fighter is created again to refresh
    // the text.
    s->CreatePlayer1(s->Light_Weight_list[0], nullptr);
    EXPECT_EQ(s->CareerStage->text, stored < 0 ? "1" : std::to_string(stored));
    auto* start = world.CreateObject("Start")->AddComponent<StartCareer>();
    start->Career_Selection_Script = s;
    start->LoadLevelFunc("StartedCareer");
    world.Step(1.0f / 60);
    EXPECT_EQ(world.ActiveSceneName(), "StartedCareer");
    EXPECT_EQ(Prefs::GetString("Current_Career_Fighter"), name);
    EXPECT_EQ(SaveFiles::LoadInt(stage), stored < 0 ? 0 : stored);
  }
}

}  // namespace
