// The game's start in the window: the start movie's title card, skipped by a click, then the menu.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/FullScreenVideo.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

class StartUpWindow : public windowtest::WindowTest {
 protected:
  // The share of pixels that differ from the top-left one: a card is mostly its background.
  static double ShareUnlikeCorner(const eng::PngImage& shot) {
    long unlike = 0;
    for (int y = 0; y < shot.height; y += 2)
      for (int x = 0; x < shot.width; x += 2) unlike += windowtest::Difference(shot.At(x, y), shot.At(0, 0)) > 30;
    return static_cast<double>(unlike) / ((shot.width / 2) * (shot.height / 2));
  }
  void LeftClickAnywhere(eng::World& world) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = window_.pixelWidth() / 2;
      e.button.y = window_.pixelHeight() / 3;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      Frames(world, 2);
    }
  }
};

TEST_F(StartUpWindow, TheStartMovieShowsItsCardAndAClickLeadsToTheMenu) {
  if (RanInChild()) return;
  // No content server answers: the chain goes on without the intro and the archive.
  eng::Settings::Set("ContentServerUrl", "http://127.0.0.1:9/content");
  eng::Prefs::SetInt("TutorialVisited", 1);
  eng::World world(1);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MovieScene"));
  for (int f = 0; f < 600 && !eng::FullScreenVideo::Playing(); ++f) Frames(world, 1);
  ASSERT_TRUE(eng::FullScreenVideo::Playing());
  Frames(world, 10);
  eng::PngImage card;
  window_.Render(world, &card);
  Keep(card, "window_startup_movie.png");
  const double unlike = ShareUnlikeCorner(card);
  EXPECT_GT(unlike, 0.0005) << "the card shows its title";
  EXPECT_LT(unlike, 0.2) << "the card covers the screen";
  LeftClickAnywhere(world);
  Frames(world, 30);
  EXPECT_FALSE(eng::FullScreenVideo::Playing());
  ASSERT_EQ(world.ActiveSceneName(), "MainMenu");
  Frames(world, 30);
  eng::PngImage menu;
  window_.Render(world, &menu);
  Keep(menu, "window_startup_menu.png");
  EXPECT_GT(ShareUnlikeCorner(menu), 0.05);
  eng::Settings::ClearOverrides();
}

}  // namespace
