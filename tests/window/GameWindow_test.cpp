/*
 * Checks the scale arithmetic on its own, then draws real worlds in a window and judges the
 * pictures by their pixels. The scale test needs no window. The screenshot tests share the
 * fixture's window_ and end at once when RanInChild returns true. Otherwise they build or load a
 * world, step it and render into a PngImage, in that order, since Render draws the world as the
 * last step left it. The console and menu tests also keep their pictures as artefacts.
 */
#include "window/GameWindow.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Widgets.h"
#include "platform/Render.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/TempDir.h"
#include "window/VirtualDisplay.h"
#include "window/WindowTest.h"

// Mesa, LLVM and SDL keep allocations for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this hook by its unmangled name, hence the extern "C", and reads one
  // pattern per line. A leak is ignored when a frame of its allocation stack matches a pattern, so
  // leaks with none of these libraries on the stack still fail the run.
  return "leak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\nleak:libX11\n"
         "leak:libdbus\nleak:libglapi\nleak:libGLdispatch\nleak:libxcb\n";
}

namespace {

// One window size and canvas reference, with the scale expected from them.
struct ScaleCase {
  int width, height;
  // A match of 0 takes the width ratio, 1 takes the height ratio, and values between blend the
  // two.
  float refWidth, refHeight, match, scale;
};

TEST(GameWindow, ScaleMatchesTheCanvasScalersReference) {
  // The blend is geometric: 1920x540 against 1920x1080 has ratios 1 and 0.5, so a match of 0.5
  // gives 2^-0.5 = 0.7071, where a plain average would give 0.75. A zero reference or a zero
  // window side falls back to 1.
  const ScaleCase cases[] = {{1920, 1080, 1920, 1080, 0.0f, 1.0f},
                             {1280, 720, 1920, 1080, 0.0f, 2.0f / 3},
                             {1280, 720, 1920, 1080, 1.0f, 2.0f / 3},
                             {1920, 540, 1920, 1080, 0.0f, 1.0f},
                             {1920, 540, 1920, 1080, 1.0f, 0.5f},
                             {1920, 540, 1920, 1080, 0.5f, 0.70710678f},
                             {800, 600, 0, 0, 0.5f, 1.0f},
                             {0, 600, 1920, 1080, 0.5f, 1.0f}};
  for (const ScaleCase& c : cases) {
    EXPECT_NEAR(eng::GameWindow::ScaleFor(c.width, c.height, c.refWidth, c.refHeight, c.match), c.scale, 1e-5f)
        << c.width << "x" << c.height << " match " << c.match;
  }
}

using windowtest::Difference;
using windowtest::RanInChild;

// Adds nothing of its own; it gives these tests their suite name, while window_, Pixel, Click and
// Frames come from the base.
class GameWindowScreenshot : public windowtest::WindowTest {};

TEST_F(GameWindowScreenshot, ConsoleOpensOverTheGameWithTheLog) {
  if (RanInChild()) return;
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  window_.UpdateScreen(world);
  eng::Log::Error("a line for the console");
  EXPECT_GE(window_.console().lineCount(), 1u);
  eng::PngImage closed, open;
  // The only step comes before both renders, so the world does not advance between them and the
  // console is what differs.
  world.Step(1.0f / 60);
  window_.Render(world, &closed);
  window_.console().SetVisible(true);
  window_.Render(world, &open);
  std::string error;
  std::filesystem::create_directories(MMA_ARTIFACT_DIR);
  EXPECT_TRUE(open.Write(std::filesystem::path(MMA_ARTIFACT_DIR) / "window_console.png", error)) << error;
  EXPECT_TRUE(closed.Write(std::filesystem::path(MMA_ARTIFACT_DIR) / "window_console_closed.png", error)) << error;
  // The console covers the lower half: it changes pixels there and leaves the upper half alone.
  int changedLow = 0, changedHigh = 0;
  // Every eighth pixel is sampled each way. Rows count from the top, and a band of four rows on
  // either side of the middle is left out so the console's edge counts for neither half. At
  // 1280x720 that leaves 44 rows of 160 samples below, 7040 in all, of which over 1000 must
  // change.
  for (int y = 0; y < closed.height; y += 8) {
    for (int x = 0; x < closed.width; x += 8) {
      const bool changed = Difference(closed.At(x, y), open.At(x, y)) > 24;
      if (y > closed.height / 2 + 4) changedLow += changed;
      if (y < closed.height / 2 - 4) changedHigh += changed;
    }
  }
  EXPECT_GT(changedLow, 1000);
  EXPECT_LT(changedHigh, 10);
}

TEST_F(GameWindowScreenshot, PicturesUnderAssetsAreDrawnAndMissingOnesAreFlatTints) {
  if (RanInChild()) return;
  testsupport::TempDir assets;
  // The assets path is shared by the whole process, so it is put back after the render. No ASSERT
  // may stand between the switch and the restore: a failed one returns early and would leave later
  // tests pointing at a deleted folder.
  const auto saved = eng::DataFolder::AssetsPath();
  auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    eng::PngImage p;
    p.width = p.height = 8;
    // 64 pixels fill the 8x8 picture, four bytes apiece with full alpha.
    for (int i = 0; i < 64; ++i) p.pixels.insert(p.pixels.end(), {r, g, b, 255});
    return p;
  };
  std::filesystem::create_directories(assets.path() / "Sprites" / "UI");
  std::filesystem::create_directories(assets.path() / "Textures" / "Test");
  std::string error;
  ASSERT_TRUE(solid(0, 255, 0).Write(assets.path() / "Sprites" / "UI" / "Green.png", error)) << error;
  ASSERT_TRUE(solid(0, 0, 255).Write(assets.path() / "Textures" / "Test" / "Blue.png", error)) << error;
  eng::DataFolder::SetAssets(assets.path());

  eng::World world(1);
  eng::GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -5};
  cam->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 0, 1};
  // A cube with a blue picture and a white colour; the key light shades it, so only the hue counts.
  eng::Material m("Blue");
  m.SetColor("_Color", {1, 1, 1, 1});
  // The name is the path below Textures without its extension, so this finds
  // Textures/Test/Blue.png; sprite names work the same way below Sprites.
  m.SetMainTexture(eng::Textures::Add("Test/Blue"));
  eng::GameObject* cube = world.CreateObject("Cube");
  cube->transform().localPosition = {-1.5f, 0, 0};
  cube->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(world.GetSystem<eng::RenderSystem>().NewMaterial(m));
  eng::GameObject* hud = world.CreateObject("HUD");
  hud->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1280, 720});
  hud->AddComponent<eng::Canvas>();
  auto picture = [&](const char* name, const char* sprite, const eng::Rect& r, const eng::Color& c) {
    eng::GameObject* o = world.CreateObject(name, hud);
    o->AddComponent<eng::RectTransform>()->SetScreenRect(r);
    auto* image = o->AddComponent<eng::Image>();
    image->sprite = eng::Sprites::Add(sprite);
    image->color = c;
  };
  // A white tint leaves the art's green unchanged. The next picture has no file, so its red tint
  // is all there is to draw.
  picture("WithArt", "UI/Green", {900, 500, 100, 100}, {1, 1, 1, 1});
  picture("WithoutArt", "UI/NoSuchPicture", {1100, 500, 100, 100}, {1, 0, 0, 1});
  window_.UpdateScreen(world);
  world.Step(1.0f / 60);
  eng::PngImage shot;
  window_.Render(world, &shot);
  eng::DataFolder::SetAssets(saved);

  const std::uint8_t* blue = Pixel(shot, cube->transform().position());
  // Shading may darken the blue, so the bound is loose. Red and green near zero prove the texture
  // was used, as a plain white cube would show all three alike.
  EXPECT_GT(blue[2], 60);
  EXPECT_LT(blue[0], 20);
  EXPECT_LT(blue[1], 20);
  // The middle of the 100x100 square at 900,500. HUD pictures are not shaded, so the colours must
  // match exactly.
  const std::uint8_t* green = Pixel(shot, 950, 550);
  EXPECT_EQ((std::array<int, 3>{green[0], green[1], green[2]}), (std::array<int, 3>{0, 255, 0}));
  const std::uint8_t* red = Pixel(shot, 1150, 550);
  EXPECT_EQ((std::array<int, 3>{red[0], red[1], red[2]}), (std::array<int, 3>{255, 0, 0}));
}

// MainMenu by mouse: a left click on a button leaves for that button's scene. Both screens are
// kept as pictures.
TEST_F(GameWindowScreenshot, AClickOnAMainMenuButtonOpensItsScene) {
  if (RanInChild()) return;
  eng::World world(1);  // on the test process's fresh data folder: a first launch
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  auto frames = [&](int n) { Frames(world, n); };
  frames(10);
  std::filesystem::create_directories(MMA_ARTIFACT_DIR);
  auto keep = [&](const char* name) {
    eng::PngImage shot;
    window_.Render(world, &shot);
    std::string error;
    const auto file = std::filesystem::path(MMA_ARTIFACT_DIR) / name;
    EXPECT_TRUE(shot.Write(file, error)) << error;
    std::printf("screenshot: %s\n", file.c_str());
  };
  keep("window_mainmenu.png");
  // A first visit opens the pop-out banner over the menu; the player closes it first.
  if (world.Find("BannerPanel")) {
    // Pressed by name rather than by mouse, because the banner is only in the way of the clicks
    // being tested.
    ASSERT_TRUE(eng::Widgets::Press(world, "BannerCloseBtn"));
    frames(2);
  }

  // It takes two clicks to leave the menu, with frames between them so the first is handled before
  // the second button is needed.
  Click(world, "CareerBtn");
  frames(2);
  Click(world, "CareerStartBtn");
  frames(10);
  EXPECT_EQ(world.ActiveSceneName(), "Career");
  keep("window_career.png");
}

}  // namespace
