// A journey walked in the window: the options journey, with its shots kept as artefacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/Journey.h"
#include "app/Runner.h"
#include "platform/PngImage.h"
#include "platform/World.h"
#include "window/VirtualDisplay.h"
#include "window/WindowRunner.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

// Every step passes in the window as it does headless, and each shot is a picture of the screen
// (many colours, not one cleared frame).
TEST(JourneyWindow, TheOptionsJourneyIsDrawnAndItsShotsKept) {
  if (RanInChild()) return;
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !eng::VirtualDisplay::XvfbAvailable()) GTEST_SKIP() << "no display and no Xvfb";
  eng::VirtualDisplay screen;
  std::string error;
  ASSERT_TRUE(screen.Ensure(1280, 720, error)) << error;
  app::Journey journey;
  ASSERT_TRUE(app::Journey::Read(std::string(MMA_SOURCE_DIR) + "/tests/journeys/options.txt", journey, error)) << error;
  app::RunnerOptions options;
  options.window = true;
  options.shotsDir = MMA_ARTIFACT_DIR;
  const char* shots[] = {"journey_options_panel.png", "journey_options_store.png", "journey_options_fight.png"};
  for (const char* s : shots) std::filesystem::remove(std::filesystem::path(options.shotsDir) / s);

  eng::World world(1);
  std::ostringstream out;
  const int rc = eng::WalkWindowed(world, options, [&](const app::JourneyFrames& frames) {
    return app::RunJourney(world, journey, "MainMenu", out, &frames);
  });
  ASSERT_EQ(rc, 0) << out.str();
  for (const char* s : shots) {
    SCOPED_TRACE(s);
    EXPECT_NE(out.str().find(std::string("shot ") + s + "\n"), std::string::npos) << out.str();
    eng::PngImage shot;
    ASSERT_TRUE(shot.Read(std::filesystem::path(options.shotsDir) / s, error)) << error;
    EXPECT_EQ(shot.width, 1280);
    std::set<int> colours;
    for (int y = 0; y < shot.height; y += 16) {
      for (int x = 0; x < shot.width; x += 16) {
        const std::uint8_t* p = shot.At(x, y);
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      }
    }
    EXPECT_GT(colours.size(), 20u);
  }
}

}  // namespace
