// The quick-fight versus screen in the window: both sides browsed, an arena and the fight chosen
// with the mouse from MainMenu.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

class VersusScreen : public windowtest::WindowTest {};

// Follows the choice from the menu into the fight. The scene changes are given many frames to
// finish before the active scene is asserted, as the clicks that follow name objects of the new
// scene.
TEST_F(VersusScreen, AQuickFightIsChosenAndStartedByMouse) {
  if (RanInChild()) return;
  eng::World world(1);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  Frames(world, 10);
  Click(world, "MainMenu/Canvas/QuickFightBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "CharacterScene");
  // Read before the swipe, so that the new opponent can be told from the old one.
  const std::string before = eng::Prefs::GetString("Player2");
  Click(world, "CharacterScene/Canvas/Player1Panel/Player1SwipeRBtn");
  Click(world, "CharacterScene/Canvas/Player2Panel/Player2SwipeRBtn");
  Click(world, "CharacterScene/Canvas/ArenaPanel/RipperArenaBtn");
  Frames(world, 5);
  EXPECT_NE(eng::Prefs::GetString("Player2"), before);
  EXPECT_EQ(eng::Prefs::GetString("Map"), "RipperArena");
  // The names are read after the last swipe and compared again once the fight has loaded: the
  // scene change must not alter the choice.
  const std::string p1 = eng::Prefs::GetString("Player1");
  const std::string p2 = eng::Prefs::GetString("Player2");
  eng::PngImage shot;
  window_.Render(world, &shot);
  Keep(shot, "window_versus.png");
  Click(world, "CharacterScene/Canvas/FightBtn");
  Frames(world, 240);
  ASSERT_EQ(world.ActiveSceneName(), "MMA_GameScene");
  EXPECT_EQ(eng::Prefs::GetString("Player1"), p1);
  EXPECT_EQ(eng::Prefs::GetString("Player2"), p2);
}

}  // namespace
