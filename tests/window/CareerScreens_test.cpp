// The career in the window: started by mouse from MainMenu up to its first fight.
#include <gtest/gtest.h>

#include <string>

#include <SDL2/SDL.h>

#include "modes/GameMode.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Widgets.h"
#include "window/WindowTest.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;
using windowtest::RanInChild;

class CareerScreens : public windowtest::WindowTest {
 protected:
  // Reaching the limit is not a failure here, so callers check the scene name afterwards. The two
  // extra frames run either way.
  void FramesUntil(eng::World& world, const char* scene, int limit) {
    for (int i = 0; i < limit && world.ActiveSceneName() != scene; ++i) Frames(world, 1);
    Frames(world, 2);
  }
};

// The same stores as the headless journey: the ladder, the chosen stage and the fight's pair.
TEST_F(CareerScreens, TheFirstCareerFightIsStartedByMouse) {
  if (RanInChild()) return;
  // Emptied before the world exists, so the values checked at the end can only come from this run.
  SaveFiles::DeleteAll();
  Prefs::DeleteAll();
  eng::World world(1);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  Frames(world, 10);
  // The banner is closed only if it is there, so the journey works with or without it.
  if (world.Find("BannerPanel")) Click(world, "MainMenu/Canvas/BannerPanel/BannerCloseBtn");
  Click(world, "MainMenu/Canvas/CareerBtn");
  Frames(world, 3);
  KeepScreen(world, "window_career_start.png");
  Click(world, "MainMenu/Canvas/CareerStart/CareerStartBtn");
  FramesUntil(world, "Career", 300);
  // Stops the test on the wrong scene, since the next clicks name objects of this one.
  ASSERT_EQ(world.ActiveSceneName(), "Career");
  Click(world, "Career/Canvas/WelcomePanel/CloseBtn");
  KeepScreen(world, "window_career_ladder.png");
  Click(world, "Career/Canvas/Ladder/StageBtn0");
  FramesUntil(world, "CareerShow", 300);
  ASSERT_EQ(world.ActiveSceneName(), "CareerShow");
  KeepScreen(world, "window_career_show.png");
  Click(world, "CareerShow/Canvas/FightBtn");
  FramesUntil(world, "FightCountdown", 300);
  EXPECT_EQ(world.ActiveSceneName(), "FightCountdown");

  // The opponent is read back from the career save instead of being fixed here, and Player2 must
  // then match it. The check for empty keeps two missing values from passing as equal.
  const std::string opponent = SaveFiles::LoadString("My_LW_FighterCareer.txt?tag=Career_Opponent_Stage0");
  EXPECT_FALSE(opponent.empty());
  EXPECT_EQ(game_mode::Read(), "Career");
  EXPECT_EQ(Prefs::GetString("Current_Career_Fighter"), "My_LW_Fighter");
  // Stage 0 is the expected value, so the fallback is -1: a key that was never written then fails
  // instead of looking like the first stage. The two other checks for 0 below do the same.
  EXPECT_EQ(Prefs::GetInt("My_Selected_Opponent_Career_Stage", -1), 0);
  EXPECT_EQ(Prefs::GetString("Player1"), "My_LW_Fighter");
  EXPECT_EQ(Prefs::GetString("Player2"), opponent);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareer.txt?tag=CareerStage", -1), 0);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareer.txt?tag=Career_Max_Stages"), 150);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareerRewards.txt?tag=CareerBoxStage", -1), 0);
}

}  // namespace
