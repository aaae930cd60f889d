#pragma once
// What the window tests share: each runs again in a child process with leak checking off (Mesa and
// SDL load and unload libraries whose allocations the leak checker can neither follow nor match to
// a suppression; the parent passes when the child does), and a fixture with a 1280x720 window on
// the display, or on an Xvfb of its own when there is none.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/World.h"
#include "window/GameWindow.h"
#include "window/VirtualDisplay.h"

namespace windowtest {

inline int Difference(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

constexpr const char* kChildMark = "MMA_WINDOW_TEST_CHILD";

inline bool InChild() { return std::getenv(kChildMark) != nullptr; }

// In the parent: runs the current test in a child and checks it passed. Returns true there, so the
// test body returns; false in the child, which goes on with the test.
inline bool RanInChild() {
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

class WindowTest : public ::testing::Test {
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

  // Text is readable where the widget is drawn: light letters on something darker (or the reverse).
  void ExpectTextShown(const eng::PngImage& shot, eng::GameObject* o, const std::string& moment) {
    ASSERT_NE(o, nullptr);
    const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
    int light = 0, dark = 0;
    for (float fy = 0.2f; fy <= 0.8f; fy += 0.05f) {
      for (float fx = 0.2f; fx <= 0.8f; fx += 0.02f) {
        const std::uint8_t* p = Pixel(shot, r.x + r.width * fx, r.y + r.height * fy);
        const int sum = p[0] + p[1] + p[2];
        light += sum > 600;
        dark += sum < 300;
      }
    }
    EXPECT_GT(light, 5) << moment << ": " << o->name << " has no readable text";
    EXPECT_GT(dark, 5) << moment << ": " << o->name << " text has nothing to stand out from";
  }

  // Keeps a screenshot under the build's artifacts folder.
  static void Keep(const eng::PngImage& shot, const std::string& name) {
    std::filesystem::create_directories(MMA_ARTIFACT_DIR);
    std::string error;
    const auto file = std::filesystem::path(MMA_ARTIFACT_DIR) / name;
    EXPECT_TRUE(shot.Write(file, error)) << error;
    std::printf("screenshot: %s\n", file.c_str());
  }
  // Draws the world now and keeps that picture.
  void KeepScreen(eng::World& world, const char* name) {
    eng::PngImage shot;
    window_.Render(world, &shot);
    Keep(shot, name);
  }

  eng::VirtualDisplay screen_;
  eng::GameWindow window_;
};

}  // namespace windowtest
