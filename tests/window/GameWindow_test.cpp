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
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/TempDir.h"
#include "window/RingPreview.h"
#include "window/VirtualDisplay.h"

// Mesa, LLVM and SDL keep allocations for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\nleak:libX11\n"
         "leak:libdbus\nleak:libglapi\nleak:libGLdispatch\nleak:libxcb\n";
}

namespace {

struct ScaleCase {
  int width, height;
  float refWidth, refHeight, match, scale;
};

TEST(GameWindow, ScaleMatchesTheCanvasScalersReference) {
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

int Difference(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Mesa and SDL load and unload libraries whose allocations the leak checker can neither follow nor
// match to a suppression, so each window test runs again in a child process with leak checking
// off; the parent passes when the child does.
constexpr const char* kChildMark = "MMA_WINDOW_TEST_CHILD";

bool InChild() { return std::getenv(kChildMark) != nullptr; }

// In the parent: runs the current test in a child and checks it passed. Returns true there, so the
// test body returns; false in the child, which goes on with the test.
bool RanInChild() {
  if (InChild()) return false;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::vector<std::string> args = {"/proc/self/exe",
                                   std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).starts_with("ASAN_OPTIONS=")) continue;
    env.emplace_back(*e);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  env.push_back(std::string(kChildMark) + "=1");
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()), 0);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test failed in its child process (" << (WIFSIGNALED(status) ? "signal " : "exit ")
      << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << ")";
  return true;
}

class GameWindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!InChild()) return;
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !eng::VirtualDisplay::XvfbAvailable()) GTEST_SKIP() << "no display and no Xvfb";
    std::string error;
    ASSERT_TRUE(screen_.Ensure(1280, 720, error)) << error;
    eng::WindowOptions options;
    options.vsync = false;
    options.audio = false;
    ASSERT_TRUE(window_.Open(options, error)) << error;
  }

  // The screenshot pixel of a point of the game's screen.
  const std::uint8_t* Pixel(const eng::PngImage& shot, float x, float y) {
    const int px = static_cast<int>(x * window_.scale());
    const int py = window_.pixelHeight() - 1 - static_cast<int>(y * window_.scale());
    static const std::uint8_t kOutside[4] = {0, 0, 0, 0};
    const std::uint8_t* p = shot.At(px, py);
    if (!p) ADD_FAILURE() << "point " << x << ", " << y << " is off the screen";
    return p ? p : kOutside;
  }
  const std::uint8_t* Pixel(const eng::PngImage& shot, const eng::Vec3& world) {
    const eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(world);
    EXPECT_GT(p.z, 0);
    return Pixel(shot, p.x, p.y);
  }

  // Steps the world with the window for n frames.
  void Frames(eng::World& world, int n) {
    for (int f = 0; f < n; ++f) {
      ASSERT_TRUE(window_.PumpEvents(world));
      window_.UpdateScreen(world);
      world.Step(1.0f / 60);
      window_.Render(world);
    }
  }
  // A left click on the middle of the widget at the path, two frames per button event.
  void Click(eng::World& world, const char* path) {
    eng::GameObject* button = world.Find(path);
    ASSERT_NE(button, nullptr) << path;
    const eng::Vec2 at = button->GetComponent<eng::RectTransform>()->ScreenRect().center();
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(at.x * window_.scale());
      e.button.y = window_.pixelHeight() - static_cast<int>(at.y * window_.scale());
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      Frames(world, 2);
    }
  }
  // Keeps the screen as a picture in the artifacts folder.
  void Keep(eng::World& world, const char* name) {
    std::filesystem::create_directories(MMA_ARTIFACT_DIR);
    eng::PngImage shot;
    window_.Render(world, &shot);
    std::string error;
    const auto file = std::filesystem::path(MMA_ARTIFACT_DIR) / name;
    EXPECT_TRUE(shot.Write(file, error)) << error;
    std::printf("screenshot: %s\n", file.c_str());
  }

  eng::VirtualDisplay screen_;
  eng::GameWindow window_;
};

TEST_F(GameWindowScreenshot, FirstSecondsOfAFightShowFightersRingAndBars) {
  if (RanInChild()) return;
  eng::World world(7);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow(eng::kRingPreviewScene));
  for (int f = 0; f < 150; ++f) {
    ASSERT_TRUE(window_.PumpEvents(world));
    window_.UpdateScreen(world);
    world.Step(1.0f / 60);
    window_.Render(world);
  }
  EXPECT_EQ(window_.pixelWidth(), 1280);
  EXPECT_EQ(window_.pixelHeight(), 720);
  EXPECT_EQ(eng::Screen::width(), 1920);  // the HUD's reference resolution at this aspect
  eng::PngImage shot;
  window_.Render(world, &shot);
  ASSERT_EQ(shot.width, 1280);
  std::filesystem::create_directories(MMA_ARTIFACT_DIR);
  std::string error;
  const auto file = std::filesystem::path(MMA_ARTIFACT_DIR) / "window_fight.png";
  ASSERT_TRUE(shot.Write(file, error)) << error;
  std::printf("screenshot: %s\n", file.c_str());

  const eng::Color bg = eng::Camera::main()->backgroundColor;
  const std::uint8_t background[3] = {static_cast<std::uint8_t>(bg.r * 255), static_cast<std::uint8_t>(bg.g * 255),
                                      static_cast<std::uint8_t>(bg.b * 255)};
  eng::GameObject* fighters[2] = {world.Find("Player1"), world.Find("Player2")};
  eng::Vec3 chests[2], heads[2];
  std::uint8_t seen[4][3];
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(fighters[i], nullptr);
    chests[i] = eng::FindDeepChild(*fighters[i], "Chest")->transform().position();
    heads[i] = eng::FindDeepChild(*fighters[i], "Head")->transform().position() + eng::Vec3{0, 0.1f, 0};
    for (int k = 0; k < 2; ++k) {
      const std::uint8_t* p = Pixel(shot, k == 0 ? chests[i] : heads[i]);
      EXPECT_GT(Difference(p, background), 60) << "fighter " << i << (k ? " head" : " chest");
      std::copy_n(p, 3, seen[i * 2 + k]);
    }
  }
  // The ring floor in front of the fighters.
  EXPECT_GT(Difference(Pixel(shot, eng::Vec3{0, 0, -1.2f}), background), 60);

  // The life bars: filled part in the bar's colour, the lost part not.
  for (const char* name : {"LifeBar1", "LifeBar2"}) {
    eng::GameObject* bar = world.Find(name);
    ASSERT_NE(bar, nullptr);
    const auto* image = bar->GetComponent<eng::Image>();
    ASSERT_LT(image->fillAmount(), 1.0f) << name;
    const eng::Rect r = bar->GetComponent<eng::RectTransform>()->ScreenRect();
    const bool fromRight = bar->transform().localScale.x < 0;
    const float kept = r.width * image->fillAmount();
    const float keptX = fromRight ? r.xMax() - kept * 0.5f : r.x + kept * 0.5f;
    const float lostX = fromRight ? r.x + (r.width - kept) * 0.5f : r.xMax() - (r.width - kept) * 0.5f;
    const std::uint8_t* full = Pixel(shot, keptX, r.center().y);
    EXPECT_GT(full[0], 200) << name;
    EXPECT_GT(full[1], 160) << name;
    EXPECT_LT(full[2], 80) << name;
    EXPECT_LT(Pixel(shot, lostX, r.center().y)[1], 100) << name;
  }

  // Without the fighters those pixels show what is behind them.
  for (eng::GameObject* f : fighters) f->SetActive(false);
  eng::PngImage empty;
  window_.Render(world, &empty);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(Difference(Pixel(empty, chests[i]), seen[i * 2]), 30) << "fighter " << i;
    EXPECT_GT(Difference(Pixel(empty, heads[i]), seen[i * 2 + 1]), 30) << "fighter " << i;
  }
}

TEST_F(GameWindowScreenshot, ConsoleOpensOverTheGameWithTheLog) {
  if (RanInChild()) return;
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow(eng::kRingPreviewScene));
  window_.UpdateScreen(world);
  eng::Log::Error("a line for the console");
  EXPECT_GE(window_.console().lineCount(), 1u);
  eng::PngImage closed, open;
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
  const auto saved = eng::DataFolder::AssetsPath();
  auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    eng::PngImage p;
    p.width = p.height = 8;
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
  picture("WithArt", "UI/Green", {900, 500, 100, 100}, {1, 1, 1, 1});
  picture("WithoutArt", "UI/NoSuchPicture", {1100, 500, 100, 100}, {1, 0, 0, 1});
  window_.UpdateScreen(world);
  world.Step(1.0f / 60);
  eng::PngImage shot;
  window_.Render(world, &shot);
  eng::DataFolder::SetAssets(saved);

  const std::uint8_t* blue = Pixel(shot, cube->transform().position());
  EXPECT_GT(blue[2], 60);
  EXPECT_LT(blue[0], 20);
  EXPECT_LT(blue[1], 20);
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
  Frames(world, 10);
  Keep(world, "window_mainmenu.png");
  Click(world, "CareerBtn");
  Frames(world, 10);
  EXPECT_EQ(world.ActiveSceneName(), "Career");
  Keep(world, "window_career.png");
}

// The gold shop and the club by mouse from MainMenu: a pack bought with a click, a permanent boost
// spent with another. Both screens are kept as pictures.
TEST_F(GameWindowScreenshot, GoldShopAndClubAreUsedByMouseFromMainMenu) {
  if (RanInChild()) return;
  eng::World world(1);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  Frames(world, 10);
  eng::Prefs::SetInt("Gold", 5000);
  eng::Prefs::SetInt("PermanentBoosts", 0);
  Click(world, "MainMenu/Canvas/GoldShopBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "GoldShop");
  Click(world, "GoldShop/Canvas/Stores/PermanentBoostStore/RightBtn");
  Click(world, "GoldShop/Canvas/Stores/PermanentBoostStore/BuyBtn");
  Frames(world, 5);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 3);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 4880);
  Keep(world, "window_goldshop.png");
  Click(world, "GoldShop/Canvas/BackBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "MainMenu");
  Click(world, "MainMenu/Canvas/ClubBtn");
  Frames(world, 120);
  ASSERT_EQ(world.ActiveSceneName(), "Club");
  const std::string shown = eng::Prefs::GetString("Player1");
  Click(world, "Club/Canvas/FighterPanel/PermanentBoostBtn");
  Frames(world, 5);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 2);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoost" + shown), 1);
  Keep(world, "window_club.png");
}

}  // namespace
