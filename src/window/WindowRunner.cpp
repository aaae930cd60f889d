#include "window/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "app/Runner.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ScreenCapture.h"
#include "platform/World.h"
#include "window/GameWindow.h"
#include "window/ScreenCaptureAnswer.h"
#include "window/VirtualDisplay.h"

namespace eng {

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxStepsPerFrame = 4;
// The options' frame rate until a panel has stored one (its default of 30).
constexpr int kDefaultFrameRate = 30;

const bool kRegistered = [] {
  app::SetWindowLoop([](World& world, const app::RunnerOptions& options) { return RunWindowed(world, options); });
  app::SetWindowWalk(WalkWindowed);
  return true;
}();

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The screen size the window last gave the game, to tell a size the game asked for (the options'
// quality) from its own.
struct ScreenSize {
  int width = 0, height = 0;
};

ScreenSize GameScreen(World& world) {
  const InputSystem& input = world.GetSystem<InputSystem>();
  return {input.screenWidth(), input.screenHeight()};
}

void StepFollowingResolution(GameWindow& window, World& world) {
  window.UpdateScreen(world);
  const ScreenSize given = GameScreen(world);
  world.Step(static_cast<float>(kStep));
  const ScreenSize asked = GameScreen(world);
  if (asked.width == given.width && asked.height == given.height) return;
  // The window takes the asked size in its current scale; the next update maps it back.
  if (SDL_Window* sdl = SDL_GL_GetCurrentWindow()) {
    SDL_SetWindowSize(sdl, std::max(64, static_cast<int>(std::lround(asked.width * window.scale()))),
                      std::max(64, static_cast<int>(std::lround(asked.height * window.scale()))));
  }
}

// Opens the window on the world's screen, ready for screen captures; false after saying why not.
bool OpenOn(GameWindow& window, const WindowOptions& options, World& world) {
  std::string error;
  if (!window.Open(options, error)) {
    std::fprintf(stderr, "error: can't open a window: %s\n", error.c_str());
    return false;
  }
  window.UpdateScreen(world);
  ScreenCapture::SetAvailable(true);
  return true;
}

bool HasPicture(const World& world) {
  for (const auto& o : world.AllObjects()) {
    if (o->destroyed()) continue;
    if (o->GetComponent<Camera>() || o->GetComponent<Canvas>()) return true;
  }
  return false;
}
}  // namespace

int WalkWindowed(World& world, const app::RunnerOptions& options,
                 const std::function<int(const app::JourneyFrames&)>& walk) {
  GameWindow window;
  WindowOptions wo;
  wo.vsync = false;  // a walk runs as fast as it is drawn
  if (!OpenOn(window, wo, world)) return 2;
  app::JourneyFrames frames;
  frames.frame = [&] {
    if (!window.PumpEvents(world)) return false;
    StepFollowingResolution(window, world);
    window.Render(world);
    AnswerScreenCapture(window, world);
    return true;
  };
  frames.shot = [&](const std::string& file, std::string& why) {
    PngImage shot;
    window.Render(world, &shot);  // the same frame again, kept
    std::error_code ec;
    std::filesystem::create_directories(options.shotsDir, ec);
    return shot.Write(std::filesystem::path(options.shotsDir) / file, why);
  };
  const int rc = walk(frames);
  ScreenCapture::SetAvailable(false);
  window.Close();
  return rc;
}

int RunWindowed(World& world, const app::RunnerOptions& options) {
  // Icons need no one watching: without a display they are drawn on a virtual one.
  VirtualDisplay virtualDisplay;
  if (options.renderIcons) {
    std::string error;
    if (!virtualDisplay.Ensure(512, 512, error)) {
      std::fprintf(stderr, "error: no display for the icons: %s\n", error.c_str());
      return 2;
    }
  }
  GameWindow window;
  WindowOptions wo;
  wo.vsync = !options.fps;
  if (options.renderIcons) wo.width = wo.height = 512;  // the icons' size
  if (!OpenOn(window, wo, world)) return 2;
  world.LoadSceneNow(options.scene);
  if (!HasPicture(world)) {
    // A scene of the engine's own checks (Demo) has no view; an empty window would only puzzle.
    std::fprintf(stderr, "error: the scene '%s' has nothing to show in a window (no camera, no canvas)\n",
                 options.scene.c_str());
    window.Close();
    return 2;
  }
  const long frameLimit =
      options.secondsGiven ? static_cast<long>(options.seconds * 60.0 + 0.5) : std::numeric_limits<long>::max();

  const Clock::time_point start = Clock::now();
  Clock::time_point last = start, secondStart = start, lastDraw = start - std::chrono::seconds(1);
  double pending = 0, worstFrame = 0;
  long drawn = 0, drawnThisSecond = 0;
  while (!world.quitRequested && world.clock.frameCount < frameLimit) {
    if (!window.PumpEvents(world)) break;
    const Clock::time_point now = Clock::now();
    worstFrame = std::max(worstFrame, Seconds(now - last));
    pending += std::min(Seconds(now - last), 0.25);
    last = now;
    if (options.fps) {
      StepFollowingResolution(window, world);
    } else {
      int steps = 0;
      for (; pending >= kStep && steps < kMaxStepsPerFrame && world.clock.frameCount < frameLimit; ++steps) {
        StepFollowingResolution(window, world);
        pending -= kStep;
      }
      if (steps == kMaxStepsPerFrame) pending = 0;
      if (steps == 0) SDL_Delay(1);  // nothing new to show yet (a display without vertical sync)
    }
    // The options' frame rate paces the drawing (the game steps on at 60 per second).
    if (!options.fps && !options.renderIcons) {
      const double period = 1.0 / (world.targetFrameRate > 0 ? world.targetFrameRate : kDefaultFrameRate);
      if (Seconds(now - lastDraw) < period - 0.002) continue;
      lastDraw = now;
    }
    window.Render(world);
    AnswerScreenCapture(window, world);
    ++drawn;
    ++drawnThisSecond;
    if (options.fps && Seconds(now - secondStart) >= 1.0) {
      std::printf("fps: %.1f (slowest frame %.1f ms)\n", drawnThisSecond / Seconds(now - secondStart),
                  worstFrame * 1000.0);
      std::fflush(stdout);
      secondStart = now;
      drawnThisSecond = 0;
      worstFrame = 0;
    }
  }
  const double total = Seconds(Clock::now() - start);
  if (options.fps && total > 0) {
    std::printf("fps: average %.1f over %ld frames, %dx%d, %s\n", drawn / total, drawn, window.pixelWidth(),
                window.pixelHeight(), window.rendererName().c_str());
  }
  ScreenCapture::SetAvailable(false);
  window.Close();
  return 0;
}

}  // namespace eng
