/*
 * Runs the analytics log against the data folder and reads the written files back. Both tests
 * begin with Fresh, which clears the preferences and removes the current and the old log file,
 * because these outlive a single test. Events then go in through LogEvent, and Lines parses the
 * result again, one JSON object per line. One test covers the collection switch, the other the
 * size limit and the move to the old file.
 */
#include "platform/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"

namespace {

std::vector<nlohmann::json> Lines(const char* name) {
  std::vector<nlohmann::json> out;
  std::ifstream in(eng::DataFolder::Path() / name);
  // A line that is not complete JSON makes parse throw, which fails the test. A missing file gives
  // an empty list.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

void Fresh() {
  eng::Prefs::DeleteAll();
  std::filesystem::remove(eng::DataFolder::Path() / eng::Analytics::kFileName);
  std::filesystem::remove(eng::DataFolder::Path() / eng::Analytics::kOldFileName);
}

// Off until the player turns it on: nothing is written before, each event is one line after.
TEST(Analytics, WritesOnlyWhileCollectionIsOn) {
  Fresh();
  EXPECT_FALSE(eng::Analytics::CollectionEnabled());
  EXPECT_FALSE(eng::Analytics::LogEvent("scene_loaded", "scene_entered", "MainMenu"));
  EXPECT_FALSE(std::filesystem::exists(eng::DataFolder::Path() / eng::Analytics::kFileName));

  eng::Analytics::SetCollectionEnabled(true);
  EXPECT_TRUE(eng::Analytics::LogEvent("scene_loaded", "scene_entered", "MainMenu"));
  EXPECT_TRUE(eng::Analytics::LogEvent(eng::Analytics::kEventJoinGroup, "group_id", "sceneLoad\"\n{}"));
  const auto lines = Lines(eng::Analytics::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "scene_loaded");
  EXPECT_EQ(lines[0]["scene_entered"], "MainMenu");
  EXPECT_EQ(lines[1]["group_id"], "sceneLoad\"\n{}") << "a value cannot break the line apart";

  eng::Analytics::SetCollectionEnabled(false);
  EXPECT_FALSE(eng::Analytics::LogEvent("scene_loaded", "scene_entered", "Store"));
  EXPECT_EQ(Lines(eng::Analytics::kFileName).size(), 2u);
}

// The file never grows past its bound: the full file moves aside and a new one starts.
TEST(Analytics, TheFileIsBoundedAndRotated) {
  Fresh();
  eng::Settings::Set("AnalyticsMaxBytes", "2048");
  eng::Analytics::SetCollectionEnabled(true);
  // A line holds at least the event and the scene name, about 50 bytes, so 200 of them come to
  // some 10,000 bytes and the file has to rotate several times.
  for (int i = 0; i < 200; ++i) eng::Analytics::LogEvent("scene_loaded", "scene_entered", "Scene" + std::to_string(i));
  const auto dir = eng::DataFolder::Path();
  EXPECT_LE(std::filesystem::file_size(dir / eng::Analytics::kFileName), 2048u);
  EXPECT_LE(std::filesystem::file_size(dir / eng::Analytics::kOldFileName), 2048u);
  const auto last = Lines(eng::Analytics::kFileName);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back()["scene_entered"], "Scene199");
  // The setting would otherwise carry over into later tests.
  eng::Settings::Clear("AnalyticsMaxBytes");
  Fresh();
}

}  // namespace
