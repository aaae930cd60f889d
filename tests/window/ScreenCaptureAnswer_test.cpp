/*
 * Runs the game's runner in its icon mode on a prepared assets folder, then reads back the PNG
 * files it wrote. The steps depend on each other: a display must be up first, the assets must
 * exist before the run, and the environment variables that steer the runner are set just before it
 * and put back right after. The checks cover how many files appear, where they lie, and their size
 * and transparency.
 */
#include "window/ScreenCaptureAnswer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/DataFolder.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"
#include "platform/PngImage.h"
#include "window/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

// A copy of the content whose fighter folder holds two fighters and one named to climb out of
// the icon folder.
void MakeAssets(const fs::path& root) {
  const fs::path real = eng::DataFolder::AssetsPath();
  fs::create_directories(root / "Fighters");
  for (const auto& entry : fs::directory_iterator(real)) {
    // Everything else is linked to save copying, but a linked Fighters folder would send the files
    // written below into the real content.
    if (entry.path().filename() == "Fighters") continue;
    fs::create_symlink(entry.path(), root / entry.path().filename());
  }
  std::ifstream in(real / "Fighters" / "Sam_Rookie.json");
  const nlohmann::json sam = nlohmann::json::parse(in);
  // All three are the same fighter under new names. The name is stored twice, at the top and in
  // the FighterStats fields, and both are changed so that they agree.
  for (const char* name : {"Icon_One", "Icon_Two", "../Climber"}) {
    nlohmann::json f = sam;
    f["name"] = name;
    for (auto& c : f["components"]) {
      if (c["type"] == "FighterStats") c["fields"]["Name"] = name;
    }
    // Slashes and dots become underscores, so "../Climber" is saved as "___Climber.json" inside
    // the folder while the name within the file still climbs.
    std::string file = name;
    for (char& ch : file) {
      if (ch == '/' || ch == '.') ch = '_';
    }
    std::ofstream(root / "Fighters" / (file + ".json")) << f.dump(1);
  }
}

TEST(RenderIcons, OnePngPerTemplateWithTransparentCornersAndNoneForAnUnsafeName) {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !eng::VirtualDisplay::XvfbAvailable()) GTEST_SKIP() << "no display and no Xvfb";
  eng::VirtualDisplay screen;
  std::string error;
  ASSERT_TRUE(screen.Ensure(1280, 720, error)) << error;
  testsupport::TempDir dir;
  const fs::path assets = dir.path() / "assets", out = dir.path() / "out";
  MakeAssets(assets);
  // Mesa and SDL keep allocations the leak checker can't follow; the runner is checked elsewhere.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Copied into a string because the text getenv points to may not survive the setenv below.
  const std::string keptAsan = asan ? asan : "";
  setenv("ASAN_OPTIONS", (keptAsan.empty() ? std::string("detect_leaks=0") : keptAsan + ":detect_leaks=0").c_str(), 1);
  setenv("MMA_ASSETS_DIR", assets.c_str(), 1);
  const testsupport::RunResult r = testsupport::RunRunner("--render-icons --fps --seconds 60 --icons-dir " + out.string() +
                                                          " --data-dir " + (dir.path() / "data").string());
  // The environment is restored before the exit code is asserted, so a failed run doesn't leave
  // its settings to later tests.
  unsetenv("MMA_ASSETS_DIR");
  if (asan) {
    setenv("ASAN_OPTIONS", keptAsan.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
  ASSERT_EQ(r.code, 0) << r.output;

  int files = 0;
  // The walk covers the whole output folder, so an icon that climbed from Icons to its parent
  // would be counted as a third file.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "out")) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2) << r.output;
  EXPECT_NE(r.output.find("Icon skipped: the name '../Climber'"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir.path() / "Climber.png"));
  for (const char* name : {"Icon_One", "Icon_Two"}) {
    eng::PngImage icon;
    ASSERT_TRUE(icon.Read(out / "Icons" / (std::string(name) + ".png"), error)) << error;
    EXPECT_EQ(icon.width, 512);
    EXPECT_EQ(icon.height, 512);
    // Byte 3 of a pixel is its alpha, which must be zero in all four corners.
    for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}}) {
      EXPECT_EQ(icon.At(x, y)[3], 0) << name << " corner " << x << "," << y;
    }
    int opaque = 0;
    // Starts at the first alpha byte and steps by four, so only alpha values are counted. An empty
    // picture would have none at 255.
    for (size_t i = 3; i < icon.pixels.size(); i += 4) opaque += icon.pixels[i] == 255 ? 1 : 0;
    EXPECT_GT(opaque, 1000) << name << ": the fighter is drawn";
    // A capture may save a reference (the developer's own check); the artefact shows it.
#ifdef MMA_ARTIFACT_DIR
    fs::create_directories(MMA_ARTIFACT_DIR);
    fs::copy_file(out / "Icons" / (std::string(name) + ".png"), fs::path(MMA_ARTIFACT_DIR) / (std::string("icon-") + name + ".png"),
                  fs::copy_options::overwrite_existing);
#endif
  }
}

}  // namespace
