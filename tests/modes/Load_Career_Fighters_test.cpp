/*
 * Checks the scenes shown around a fight: the presentation, the press conference and the
 * celebration. The fixture stores one created fighter with round stats, a test adds the opponent
 * or the flags, and Open loads the scene and returns its loader. Texts, model poses and stored
 * keys are then read from that loader and the preferences. What a scene shows depends on the
 * stored mode and stage, so these have to be written before Open.
 */
#include "modes/Load_Career_Fighters.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/GameMode.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

class PreFight : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    auto f = fighter_templates::ReadFighter("My_LW_Fighter");
    // Five stats of 200 give the total of 1000 that the tests expect for the first player.
    f->Health = f->Stamina = f->Power = f->Defense = f->Speed = 200;
    fighter_record::Write(*f, "My_LW_Fighter", true, true);
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    game_mode::Write("Career");
  }

  // Two frames pass before the loader is returned, so that the scene has set itself up when its
  // texts and models are read. The result is null if the scene holds no loader.
  Load_Career_Fighters* Open(const char* scene) {
    EXPECT_TRUE(world.LoadSceneNow(scene));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    return world.FindObjectOfType<Load_Career_Fighters>();
  }

  // The stage number is also part of the opponent's key, so stage 4 is read from
  // Career_Opponent_Stage4. The preference has to name the same stage or another opponent would be
  // looked up.
  void CareerStage(int stage, const char* opponent = "Dario_Vallor") {
    SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", stage);
    SaveFiles::Save("My_LW_FighterCareer.txt?tag=Career_Opponent_Stage" + std::to_string(stage), opponent);
    Prefs::SetInt("Current_Career_Opponent_Int", stage);
  }

  // Gives "none" for a missing model, animator or controller, so a comparison fails with a
  // readable name instead of a crash.
  static std::string Controller(eng::GameObject* model) {
    const auto* a = model ? model->GetComponentInChildren<eng::Animator>(true) : nullptr;
    return a && a->runtimeAnimatorController() ? a->runtimeAnimatorController()->name() : "none";
  }

  eng::World world{1};
};

TEST_F(PreFight, TheCareerOpponentShowsTheStageTargetWhateverItsTemplate) {
  struct Case {
    int stage;
    const char* opponent;
    // The total follows the stage and not the fighter: stage 9 gives 1361 for both Dario_Vallor
    // and Oleg_Sorokin.
    const char* total;
  } cases[] = {{0, "Dario_Vallor", "420"}, {4, "Sam_Rookie", "881"}, {9, "Dario_Vallor", "1361"}, {9, "Oleg_Sorokin", "1361"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    CareerStage(c.stage, c.opponent);
    Load_Career_Fighters* s = Open("CareerShow");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Player2TotalStrength->text, c.total);
    EXPECT_EQ(Prefs::GetString("Player2"), c.opponent);
    EXPECT_EQ(Prefs::GetString("Player1"), "My_LW_Fighter");
    EXPECT_EQ(s->Player1TotalStrength->text, "1000");
  }
}

TEST_F(PreFight, ThePlayersPermanentBoostRaisesItsStats) {
  CareerStage(0);
  // The boost is a percentage: 10 raises 200 to 220, and the total from 1000 to 1100.
  Prefs::SetInt("PermanentBoostMy_LW_Fighter", 10);
  Load_Career_Fighters* s = Open("CareerShow");
  EXPECT_EQ(s->Player1Power->text, "220");
  EXPECT_EQ(s->Player1TotalStrength->text, "1100");
}

TEST_F(PreFight, ThePressConferencePosesBothWithTheirTaunts) {
  CareerStage(4);
  Load_Career_Fighters* s = Open("CareerShow");
  EXPECT_EQ(Controller(s->PreviousPlayer1GO), "SelectionAnimP1");
  EXPECT_EQ(Controller(s->PreviousPlayer2GO), "SelectionAnimP2");
  s = Open("CareerPress");
  EXPECT_EQ(Controller(s->PreviousPlayer1GO), "Taunts Press P1");
  EXPECT_EQ(Controller(s->PreviousPlayer2GO), "Taunts Press P2");
}

TEST_F(PreFight, TheOnlinePreFightSceneGoesOnToTheFightBySelf) {
  game_mode::Write("Multiplayer");
  Prefs::SetString("Player1", "My_LW_Fighter");
  Prefs::SetString("Player2", "Dario_Vallor");
  Load_Career_Fighters* s = Open("CareerShow");
  ASSERT_NE(s->Script_Prefab_Player2, nullptr);
  // Online the opponent keeps its own strength, with no stage target. Adding 0.5 before the cast
  // rounds it to the nearest whole number, as the text does.
  EXPECT_EQ(s->Player2TotalStrength->text, std::to_string(static_cast<int>(s->Script_Prefab_Player2->TotalStrength() + 0.5f)));
  // The scene must hold for 408 steps, or 6.8 seconds, and then change within the next 2 seconds
  // without input.
  for (int i = 0; i < 6.8 * 60; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(world.ActiveSceneName(), "CareerShow");
  for (int i = 0; i < 2 * 60 && world.ActiveSceneName() == "CareerShow"; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(world.ActiveSceneName(), "MMA_GameScene");
}

TEST_F(PreFight, ACelebrationShowsTheBeltOnlyForANewTitle) {
  for (int belt : {1, 0}) {
    SCOPED_TRACE(belt);
    Prefs::SetInt("Career_IsBelt", belt);
    Prefs::SetInt("FinalStageMatch", 1);
    Load_Career_Fighters* s = Open("CelebrationScene");
    ASSERT_NE(s->PreviousPlayer1GO, nullptr);
    EXPECT_EQ(Controller(s->PreviousPlayer1GO), "VictoryArmsUP");
    // The belt is part of the model in both rounds, so it must be found even when hidden; only its
    // active state differs.
    eng::GameObject* shown = eng::FindDeepChild(*s->PreviousPlayer1GO, "Belt");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->activeSelf(), belt == 1);
    // Both flags are used up by the scene, so a later celebration does not show this title again.
    EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), 0);
    EXPECT_EQ(Prefs::GetInt("FinalStageMatch"), 0);
    EXPECT_EQ(s->PreviousPlayer2GO, nullptr);
  }
}

}  // namespace
