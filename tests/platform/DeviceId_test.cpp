#include "platform/DeviceId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "support/TempDir.h"

namespace {

using eng::DeviceId;

class DeviceIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    eng::DataFolder::Set(data_.path());
  }
  void TearDown() override {
    eng::DataFolder::Set(previous_);
    eng::Settings::ClearOverrides();
  }
  testsupport::TempDir data_;
  std::filesystem::path previous_;
};

TEST_F(DeviceIdTest, MadeOnceAndKept) {
  const std::string id = DeviceId::Get();
  EXPECT_EQ(id.size(), 16u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));
  EXPECT_EQ(DeviceId::Get(), id);
  EXPECT_EQ(eng::DataFiles::Read("device_id"), id);

  const testsupport::TempDir other;  // another installation gets its own
  eng::DataFolder::Set(other.path());
  EXPECT_NE(DeviceId::Get(), id);
  eng::DataFolder::Set(data_.path());
  EXPECT_EQ(DeviceId::Get(), id);
}

TEST_F(DeviceIdTest, OverrideWins) {
  const std::string stored = DeviceId::Get();
  eng::Settings::Set("DeviceIdOverride", "test-device-1");
  EXPECT_EQ(DeviceId::Get(), "test-device-1");
  EXPECT_EQ(eng::DataFiles::Read("device_id"), stored);  // the kept one is not touched
  eng::Settings::Set("DeviceIdOverride", "");
  EXPECT_EQ(DeviceId::Get(), stored);
}

TEST_F(DeviceIdTest, StoredIdentifierIsReadBackOrRemade) {
  const struct {
    std::string stored;
    std::string expected;  // empty: a new one is made
  } cases[] = {
      {"3f2a9c0d11e4b7aa\n", "3f2a9c0d11e4b7aa"},
      {"android-like-id", "android-like-id"},
      {"", ""},
      {" \n\t", ""},
      {std::string("ab\0cd", 5), ""},
      {std::string(500, 'a'), ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(eng::DataFiles::Write("device_id", c.stored));
    const std::string id = DeviceId::Get();
    if (c.expected.empty()) {
      EXPECT_EQ(id.size(), 16u);
      EXPECT_EQ(eng::DataFiles::Read("device_id"), id);  // the new one is kept
    } else {
      EXPECT_EQ(id, c.expected);
    }
  }
}

}  // namespace
