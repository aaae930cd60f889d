/*
 * Exercises the career ability panel: which of its six tiers open for a saved career stage, which
 * notice appears, and how a choice is stored and pictured. The fixture builds the panel by hand
 * and wires its public fields, so the tests drive it with direct calls and step no frame. Input
 * and results pass through the save store and the preferences, so a stage or fighter has to be
 * stored before CheckIfYourFighter reads it.
 */
#include "modes/CareerSpecialAbillities.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// The panel as the career scene lays it out: eighteen locked buttons with their pictures, a chosen
// picture per tier and the two notices.
class Abilities : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both stores are reached through static calls and do not belong to the world, so entries
    // would otherwise carry over from one test to the next.
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    eng::GameObject* o = world.CreateObject("Career");
    panel = o->AddComponent<CareerSpecialAbillities>();
    std::vector<eng::GameObject*>* tiers[] = {&panel->Stage1, &panel->Stage2, &panel->Stage3,
                                              &panel->Stage4, &panel->Stage5, &panel->Stage6};
    eng::Image** chosen[] = {&panel->Stage1_Abillity, &panel->Stage2_Abillity, &panel->Stage3_Abillity,
                             &panel->Stage4_Abillity, &panel->Stage5_Abillity, &panel->Stage6_Abillity};
    for (int t = 0; t < 6; ++t) {
      for (int c = 0; c < 3; ++c) {
        // Numbers run from 1 to 18 across the tiers: t = 4, c = 0 gives 13, the first ability of
        // the fifth tier. ClickOnSpecialAbility takes the same number, so the sprite name tells
        // which ability was pictured.
        const int n = 3 * t + c + 1;
        eng::GameObject* b = world.CreateObject("Ability" + std::to_string(n));
        b->AddComponent<eng::Image>()->sprite = eng::Sprites::Add("Test/Ability" + std::to_string(n));
        b->AddComponent<eng::Button>()->interactable = false;
        tiers[t]->push_back(b);
      }
      *chosen[t] = world.CreateObject("Chosen" + std::to_string(t + 1))->AddComponent<eng::Image>();
    }
    panel->ShowFirstTimeBorder = world.CreateObject("First");
    panel->ShowNewCarrerStageBorder = world.CreateObject("New");
    panel->ShowFirstTimeBorder->SetActive(false);
    panel->ShowNewCarrerStageBorder->SetActive(false);
  }

  // "x" per open tier, "." per locked one.
  std::string Open() const {
    std::string out;
    for (const auto* tier : {&panel->Stage1, &panel->Stage2, &panel->Stage3, &panel->Stage4, &panel->Stage5, &panel->Stage6}) {
      int open = 0;
      // A bool adds 0 or 1, so a fully open tier counts 3; a count of 1 or 2 means a tier opened
      // in part and fails below.
      for (eng::GameObject* b : *tier) open += b->GetComponent<eng::Button>()->interactable;
      EXPECT_TRUE(open == 0 || open == 3);
      out += open ? 'x' : '.';
    }
    return out;
  }

  static std::string Shown(const eng::Image* image) { return image->sprite ? image->sprite->name : "none"; }

  eng::World world{1};
  CareerSpecialAbillities* panel = nullptr;
};

TEST_F(Abilities, TiersOpenEveryTenStagesWithTheirNoticeOnce) {
  struct Case {
    // The open tiers are stage / 10, held at six: 25 gives two and 149 gives six. Stage 149
    // expects no notice even with cleared preferences, so the notice depends on the stage as well
    // as on what was already shown.
    int stage;
    const char* open;
    bool first, later;
  } cases[] = {{9, "......", false, false}, {10, "x.....", true, false}, {25, "xx....", false, true},
               {60, "xxxxxx", false, true}, {149, "xxxxxx", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Called again by hand for each case: it wipes both stores and points panel at a newly built
    // one, so no shown notice is remembered.
    SetUp();
    SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", c.stage);
    panel->CheckIfYourFighter();
    EXPECT_EQ(Open(), c.open);
    EXPECT_EQ(panel->ShowFirstTimeBorder->activeSelf(), c.first);
    EXPECT_EQ(panel->ShowNewCarrerStageBorder->activeSelf(), c.later);
    // Once shown, never again.
    panel->ShowFirstTimeBorder->SetActive(false);
    panel->ShowNewCarrerStageBorder->SetActive(false);
    panel->CheckIfYourFighter();
    EXPECT_FALSE(panel->ShowFirstTimeBorder->activeSelf() || panel->ShowNewCarrerStageBorder->activeSelf());
  }
}

TEST_F(Abilities, AJumpOverTiersShowsOnlyTheNoticeOfTheTierReached) {
  SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 35);
  panel->CheckIfYourFighter();
  EXPECT_EQ(Open(), "xxx...");
  // The comparison k == 3 turns into 1 or 0. Stage 35 reaches tier three, and the tiers jumped
  // over must not be marked as shown.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Prefs::GetInt("FirstTimeSpecialAbillity" + std::to_string(k)), k == 3) << k;
}

TEST_F(Abilities, AnotherCareerFighterOpensNothing) {
  Prefs::SetString("Current_Career_Fighter", "Bastien_Dufresne");
  // Stage and flag would open every tier and fill a picture, so the fighter's name alone holds the
  // panel back.
  SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 60);
  Prefs::SetInt("ExtraBlock_Bool", 1);
  panel->CheckIfYourFighter();
  EXPECT_EQ(Open(), "......");
  EXPECT_FALSE(panel->ShowFirstTimeBorder->activeSelf() || panel->ShowNewCarrerStageBorder->activeSelf());
  EXPECT_EQ(Shown(panel->Stage6_Abillity), "none");
}

TEST_F(Abilities, AChoiceSetsItsFlagAndClearsTheOtherTwoOfTheTier) {
  struct Step {
    int n;
    const char* key;
  } steps[] = {{1, "ExtraTimeBlock_Bool"}, {2, "StaminaBoostOnCombo_Bool"}, {18, "BigStepBackward_Bool"},
               {13, "CriticalStartWithBlock_Bool"}};
  for (const Step& s : steps) panel->ClickOnSpecialAbility(s.n);
  EXPECT_EQ(Prefs::GetInt("StaminaBoostOnCombo_Bool"), 1);
  EXPECT_EQ(Prefs::GetInt("ExtraTimeBlock_Bool"), 0);
  EXPECT_EQ(Prefs::GetInt("ReducedStaminaCoost_Bool"), 0);
  EXPECT_EQ(Prefs::GetInt("BigStepBackward_Bool"), 1);
  EXPECT_EQ(Prefs::GetInt("CriticalStartWithBlock_Bool"), 1);
  EXPECT_TRUE(panel->StaminaBoostOnCombo_Bool && !panel->ExtraTimeBlock_Bool && panel->BigStepBackward_Bool);
  EXPECT_EQ(Shown(panel->Stage1_Abillity), "Test/Ability2");
  EXPECT_EQ(Shown(panel->Stage6_Abillity), "Test/Ability18");
  EXPECT_EQ(Shown(panel->Stage5_Abillity), "Test/Ability13");

  // Outside the eighteen: nothing changes.
  for (int n : {0, 19, -3}) panel->ClickOnSpecialAbility(n);
  EXPECT_EQ(Prefs::GetInt("StaminaBoostOnCombo_Bool"), 1);
  // HasKey is stricter than reading the value: a flag written as 0 would count as a change too.
  EXPECT_FALSE(Prefs::HasKey("ClinchOnCriticalEvent_Bool"));

  // A new visit shows the stored choices; the later of two set flags of one tier wins the picture.
  Prefs::SetInt("ExtraBlock_Bool", 1);
  Prefs::SetInt("ExtraTimeCriticalEventBool", 1);
  Prefs::SetInt("BigStepBackward_Bool", 0);
  SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 0);
  // Emptied so that the picture expected below can come only from the stored flag, with stage 0
  // opening no tier.
  panel->Stage1_Abillity->sprite = nullptr;
  panel->CheckIfYourFighter();
  EXPECT_EQ(Shown(panel->Stage1_Abillity), "Test/Ability2");
  EXPECT_EQ(Shown(panel->Stage6_Abillity), "Test/Ability17");
}

}  // namespace
