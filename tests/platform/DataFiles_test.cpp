#include "platform/DataFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/DataFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::DataFiles;

std::string ReadOutside(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data folder inside a scratch folder, with a file next to it that must never change.
class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    data_ = scratch_.path() / "data";
    outside_ = scratch_.path() / "outside";
    fs::create_directories(data_);
    fs::create_directories(outside_);
    std::ofstream(outside_ / "keep.txt") << "untouched";
    eng::DataFolder::Set(data_);
  }
  void TearDown() override { eng::DataFolder::Set(previous_); }

  testsupport::TempDir scratch_;
  fs::path data_, outside_, previous_;
};

TEST_F(DataFilesTest, WritesReadsAndDeletes) {
  EXPECT_FALSE(DataFiles::Exists("Movies/Intro.mp4"));
  EXPECT_FALSE(DataFiles::Write("Movies/Intro.mp4", "video"));  // the folder is not made by a write
  ASSERT_TRUE(DataFiles::CreateDirectories("Movies"));
  EXPECT_TRUE(DataFiles::IsDirectory("Movies"));
  ASSERT_TRUE(DataFiles::Write("Movies/Intro.mp4", std::string("vi\0deo", 6)));
  EXPECT_TRUE(DataFiles::IsFile("Movies/Intro.mp4"));
  EXPECT_EQ(DataFiles::Read("Movies/Intro.mp4"), std::string("vi\0deo", 6));
  EXPECT_EQ(fs::file_size(data_ / "Movies" / "Intro.mp4"), 6u);

  ASSERT_TRUE(DataFiles::Write("Movies/Intro.mp4", "shorter"));  // replaces the whole file
  EXPECT_EQ(DataFiles::Read("Movies/Intro.mp4"), "shorter");
  EXPECT_EQ(std::distance(fs::directory_iterator(data_ / "Movies"), fs::directory_iterator()), 1);  // no temporary

  ASSERT_TRUE(DataFiles::Write("empty.txt", ""));
  EXPECT_EQ(DataFiles::Read("empty.txt"), "");
  EXPECT_FALSE(DataFiles::Read("missing.txt").has_value());

  EXPECT_TRUE(DataFiles::Delete("Movies"));
  EXPECT_FALSE(DataFiles::Exists("Movies/Intro.mp4"));
  EXPECT_TRUE(DataFiles::Delete("Movies"));  // nothing left is success
  EXPECT_TRUE(fs::exists(data_));
}

TEST_F(DataFilesTest, PathsStayInsideTheDataFolder) {
  fs::create_symlink(outside_, data_ / "link");
  fs::create_symlink(outside_ / "keep.txt", data_ / "keep-link.txt");
  const std::string refused[] = {
      "",
      ".",
      "..",
      "../outside/keep.txt",
      "a/../../outside/keep.txt",
      "/etc/passwd",
      (outside_ / "keep.txt").string(),
      "link/keep.txt",
      "link/new.txt",
      "keep-link.txt",
      "a/..",
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(DataFiles::Resolve(path).has_value());
    EXPECT_FALSE(DataFiles::Write(path, "evil"));
    EXPECT_FALSE(DataFiles::Read(path).has_value());
    EXPECT_FALSE(DataFiles::Delete(path));
    EXPECT_FALSE(DataFiles::CreateDirectories(path));
  }
  EXPECT_EQ(ReadOutside(outside_ / "keep.txt"), "untouched");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists(data_));

  // Dots that stay inside are fine.
  EXPECT_EQ(DataFiles::Resolve("a/../b.txt"), data_ / "b.txt");
  EXPECT_TRUE(DataFiles::Write("./a/../b.txt", "in"));
  EXPECT_EQ(DataFiles::Read("b.txt"), "in");
}

TEST_F(DataFilesTest, WriteDoesNotFollowALinkAtItsTemporaryName) {
  fs::create_symlink(outside_ / "keep.txt", data_ / "Reward.png.part");
  EXPECT_FALSE(DataFiles::Write("Reward.png", "picture"));
  EXPECT_EQ(ReadOutside(outside_ / "keep.txt"), "untouched");
  EXPECT_FALSE(DataFiles::Exists("Reward.png"));
}

// The writing process dies halfway through the new bytes (the file-size limit kills it there):
// the file keeps its old content whole.
TEST_F(DataFilesTest, WriteCutShortKeepsTheOldFile) {
  ASSERT_TRUE(DataFiles::Write("Reward.png", "old picture"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit fileSize{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    DataFiles::Write("Reward.png", std::string(5000, 'n'));
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(DataFiles::Read("Reward.png"), "old picture");

  ASSERT_TRUE(DataFiles::Write("Reward.png", "new picture"));  // the leftover temporary is no obstacle
  EXPECT_EQ(DataFiles::Read("Reward.png"), "new picture");
  EXPECT_FALSE(DataFiles::Exists("Reward.png.part"));
}

}  // namespace
