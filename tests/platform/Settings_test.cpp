/*
 * Checks how named settings are assembled from layers: the assets file, then the data folder's
 * file, then MMA_SETTING_ environment variables, then overrides set in code, with later layers
 * winning. The tests call Reload after changing a file or the environment, while Set and Clear are
 * expected to show without one. Folders, environment and overrides are all process-wide, so the
 * fixture undoes them after each test. The final test stands outside the fixture and reads the
 * settings in force there.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Settings;

// The temporary stream replaces any earlier content and closes at the end of the statement, so a
// Reload that follows reads the complete text.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Points the assets and data folders at fresh temporary ones for the test.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousData_ = eng::DataFolder::Path();
    previousAssets_ = eng::DataFolder::AssetsPath();
    // An ofstream does not create directories, so the folder must exist before WriteAssets puts a
    // file in it.
    fs::create_directories(assets_.path());
    eng::DataFolder::SetAssets(assets_.path());
    eng::DataFolder::Set(data_.path());
  }
  void TearDown() override {
    // Every variable a test here sets must be listed, or it would outrank the files in later
    // tests.
    unsetenv("MMA_SETTING_GameServerUrl");
    unsetenv("MMA_SETTING_AchievementIds");
    eng::DataFolder::SetAssets(previousAssets_);
    eng::DataFolder::Set(previousData_);
    Settings::ClearOverrides();
    // Comes last, once environment, folders and overrides are back, so that it loads the earlier
    // state. Overrides need their own call above because they survive a reload.
    Settings::Reload();
  }
  void WriteAssets(const std::string& json) { WriteFile(assets_.path() / "settings.json", json); }
  void WriteData(const std::string& json) { WriteFile(data_.path() / "settings.json", json); }

  // Two folders, since both layers use the same file name, settings.json.
  testsupport::TempDir assets_, data_;
  fs::path previousData_, previousAssets_;
};

TEST_F(SettingsTest, LaterLayersWin) {
  WriteAssets(R"({"GameServerUrl": "http://assets", "ContentServerUrl": "http://content"})");
  WriteData(R"({"GameServerUrl": "http://data"})");
  Settings::Reload();
  EXPECT_EQ(Settings::Get("GameServerUrl"), "http://data");
  EXPECT_EQ(Settings::Get("ContentServerUrl"), "http://content");  // untouched by the data file

  setenv("MMA_SETTING_GameServerUrl", "http://env", 1);
  Settings::Reload();
  EXPECT_EQ(Settings::Get("GameServerUrl"), "http://env");

  Settings::Set("GameServerUrl", "http://127.0.0.1:9");
  Settings::Reload();  // code overrides survive a reload
  EXPECT_EQ(Settings::Get("GameServerUrl"), "http://127.0.0.1:9");
  // Removes the override alone; the environment value beneath it shows again without a reload.
  Settings::Clear("GameServerUrl");
  EXPECT_EQ(Settings::Get("GameServerUrl"), "http://env");

  unsetenv("MMA_SETTING_GameServerUrl");
  Settings::Reload();
  EXPECT_EQ(Settings::Get("GameServerUrl"), "http://data");
}

TEST_F(SettingsTest, MissingNamesGiveTheDefault) {
  WriteAssets(R"({"RewardServerUrl": ""})");
  Settings::Reload();
  EXPECT_TRUE(Settings::Has("RewardServerUrl"));
  EXPECT_EQ(Settings::Get("RewardServerUrl", "fallback"), "");  // present but empty is not missing
  EXPECT_FALSE(Settings::Has("NoSuchSetting"));
  EXPECT_EQ(Settings::Get("NoSuchSetting", "fallback"), "fallback");
  EXPECT_EQ(Settings::GetInt("NoSuchSetting", 7), 7);
  EXPECT_TRUE(Settings::GetList("NoSuchSetting").empty());
}

TEST_F(SettingsTest, MalformedFileIsSkippedWithAWarning) {
  WriteAssets(R"({"GameServerUrl": "http://assets"})");
  int warnings = 0;
  // The lambda refers to the local counter, so it must be removed before the test returns. The
  // checks in the loop are EXPECTs, which do not return early and so cannot skip that.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  // The first and third are not valid JSON. The other two are, but their top level is an array or
  // a string instead of an object, which must be refused as well.
  for (const char* bad : {"{\"GameServerUrl\": ", "[\"GameServerUrl\"]", "not json", "\"text\""}) {
    SCOPED_TRACE(bad);
    warnings = 0;
    WriteData(bad);
    Settings::Reload();
    EXPECT_EQ(warnings, 1);
    // The bad file is dropped as a layer, and the assets value below it still stands.
    EXPECT_EQ(Settings::Get("GameServerUrl"), "http://assets");
  }
  eng::Log::RemoveListener(id);
}

TEST_F(SettingsTest, ReadsNumbersAndLists) {
  WriteAssets(R"({"Timeout": 300, "Text": "250", "Half": "2.5", "Word": "soon", "Flag": true,
                  "AchievementIds": ["a", "b", "c"], "One": "solo", "Blank": ""})");
  Settings::Reload();
  // -1 is the default passed in, so it marks values that are not whole numbers. "2.5" is refused
  // here, unlike in SaveFiles::LoadInt, which rounds such text.
  const struct {
    const char* name;
    int value;
  } ints[] = {{"Timeout", 300}, {"Text", 250}, {"Half", -1}, {"Word", -1}, {"Blank", -1}};
  for (const auto& c : ints) EXPECT_EQ(Settings::GetInt(c.name, -1), c.value) << c.name;
  EXPECT_EQ(Settings::Get("Flag"), "true");
  EXPECT_EQ(Settings::GetList("AchievementIds"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Settings::Get("AchievementIds"), "a,b,c");
  EXPECT_EQ(Settings::GetList("One"), (std::vector<std::string>{"solo"}));
  // Blank text gives no items, not a list with one empty string.
  EXPECT_TRUE(Settings::GetList("Blank").empty());

  setenv("MMA_SETTING_AchievementIds", "x,y", 1);  // a list from the environment is split at ","
  Settings::Reload();
  EXPECT_EQ(Settings::GetList("AchievementIds"), (std::vector<std::string>{"x", "y"}));
}

// The shipped file holds every deployment value the game reads.
TEST(SettingsFileTest, ShippedSettingsHoldTheGamesValues) {
  // Overrides would outrank the files, so they are dropped before the values are read.
  Settings::ClearOverrides();
  Settings::Reload();
  for (const char* name : {"GameServerUrl", "ConnectivityPingAddress", "ContentServerUrl", "OnlineDateTimeUrl",
                           "RewardedAdUnit", "RewardedAdUnitOnDemand", "WinsLeaderboardId", "RatingLeaderboardId",
                           "SupportEmailAddress", "StoreLink", "StoreProductName"}) {
    EXPECT_FALSE(Settings::Get(name).empty()) << name;
  }
  // These must be present but empty; without the Has check a missing name would pass too, since
  // Get also gives "" for it.
  for (const char* off : {"RewardServerUrl", "OnlineFighterUploadUrl", "DeviceIdOverride", "HttpCaFile"}) {
    EXPECT_TRUE(Settings::Has(off)) << off;
    EXPECT_EQ(Settings::Get(off), "") << off;
  }
  EXPECT_EQ(Settings::GetList("AchievementIds").size(), 15u);
  EXPECT_EQ(Settings::GetList("SiblingAppPackages").size(), 3u);
  EXPECT_EQ(Settings::GetList("SiblingAppFlagKeys").size(), 3u);
  EXPECT_NE(Settings::Get("OfferWallLink").find("YourTrackingID"), std::string::npos);
  for (const char* n : {"HttpConnectTimeoutMs", "HttpTotalTimeoutMs", "HttpDownloadTimeoutMs", "HttpMaxReplyBytes",
                        "HttpMaxDownloadBytes", "NetProbeTimeoutMs"}) {
    // With 0 as the default, a missing or non-integer value fails just as a zero does.
    EXPECT_GT(Settings::GetInt(n, 0), 0) << n;
  }
}

}  // namespace
