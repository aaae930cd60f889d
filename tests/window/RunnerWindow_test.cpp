// The runner's two executables: the headless mma_runner loads no window library, and hands a
// --window run, with its command line, to mma_runner_window beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "support/RunRunner.h"
#include "support/TempDir.h"
#include "window/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;
using testsupport::RunCommand;

fs::path WindowRunner() { return fs::path(MMA_TEST_BINARY).parent_path() / "mma_runner_window"; }

// Mesa and SDL leave allocations the leak checker cannot follow (see WindowTest.h).
std::string Quiet(const fs::path& binary) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return "ASAN_OPTIONS='" + (asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0' " + binary.string();
}

// Every library the loader brings in, by name; the window front end's own show in the second.
TEST(RunnerWindow, OnlyTheWindowRunnerLoadsTheWindowLibraries) {
  const RunResult headless = RunCommand("ldd " + std::string(MMA_TEST_BINARY));
  const RunResult window = RunCommand("ldd " + WindowRunner().string());
  ASSERT_EQ(headless.code, 0) << headless.output;
  ASSERT_EQ(window.code, 0) << window.output;
  ASSERT_NE(headless.output.find("libc.so"), std::string::npos) << headless.output;
  for (const char* lib : {"libSDL2", "libGL", "libOpenGL", "libEGL", "libX11", "libxcb", "libwayland", "libpulse",
                          "libasound", "libdrm"}) {
    SCOPED_TRACE(lib);
    EXPECT_EQ(headless.output.find(lib), std::string::npos) << headless.output;
  }
  EXPECT_NE(window.output.find("libSDL2"), std::string::npos) << window.output;
  EXPECT_NE(window.output.find("libOpenGL"), std::string::npos) << window.output;
}

// A display for the runner's window: DISPLAY, or an Xvfb of the fixture's own.
class RunnerInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !eng::VirtualDisplay::XvfbAvailable()) GTEST_SKIP() << "no display and no Xvfb";
    std::string error;
    ASSERT_TRUE(screen_.Ensure(1280, 720, error)) << error;
  }
  eng::VirtualDisplay screen_;
  testsupport::TempDir dir_;
};

// A --window run through the headless runner opens the window, and its errors are the front end's.
TEST_F(RunnerInWindow, AWindowRunThroughTheHeadlessRunnerOpensTheWindow) {
  const std::string data = " --data-dir " + dir_.path().string();

  const RunResult menu = RunCommand(Quiet(MMA_TEST_BINARY) + " --window --scene MainMenu --seconds 0.5" + data);
  EXPECT_EQ(menu.code, 0) << menu.output;
  EXPECT_TRUE(std::regex_search(menu.output, std::regex("Window [0-9]+x[0-9]+ on "))) << menu.output;

  // Headless this scene runs and ends well; only the window refuses a scene without a picture.
  const RunResult demo = RunCommand(Quiet(MMA_TEST_BINARY) + " --window --scene Demo --seconds 0.5" + data);
  EXPECT_EQ(demo.code, 2) << demo.output;
  EXPECT_NE(demo.output.find("has nothing to show in a window"), std::string::npos) << demo.output;
  const RunResult headless = RunCommand(Quiet(MMA_TEST_BINARY) + " --scene Demo --seconds 0.5" + data);
  EXPECT_EQ(headless.code, 0) << headless.output;
}

// A runner copied away from its window runner says so for a window run; its help still answers.
TEST(RunnerWindow, ARunnerWithoutItsWindowRunnerSaysSo) {
  testsupport::TempDir dir;
  const fs::path alone = dir.path() / "mma_runner";
  fs::copy_file(MMA_TEST_BINARY, alone);
  const std::string data = " --data-dir " + (dir.path() / "data").string();
  const RunResult window = RunCommand(Quiet(alone) + " --window --scene MainMenu --seconds 0.5" + data);
  EXPECT_EQ(window.code, 2) << window.output;
  EXPECT_NE(window.output.find("error: this build has no window front end"), std::string::npos) << window.output;
  const RunResult help = RunCommand(Quiet(alone) + " --window --help");
  EXPECT_EQ(help.code, 0) << help.output;
  EXPECT_NE(help.output.find("--window"), std::string::npos) << help.output;
}

}  // namespace
