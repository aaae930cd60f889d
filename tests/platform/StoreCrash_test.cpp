// A writer process killed at a random moment must leave both stores readable, with every value it
// had finished writing intact and no value half-written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using eng::SaveFiles;

// Letters that change every 4 KiB (a page), so a value mixed from two writes shows.
const std::string& Pattern() {
  static const std::string pattern = [] {
    std::string p(std::size_t{200} * 1024, ' ');
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = static_cast<char>('a' + (k / 4096 + k) % 26);
    return p;
  }();
  return pattern;
}

// From a few bytes to a few pages, so some values spill into overflow pages.
std::string Payload(std::int32_t i) {
  return Pattern().substr(static_cast<std::size_t>(i % 26) * 4096, 1 + (static_cast<std::size_t>(i) * 7919u) % 9000u);
}

// Tens of pages, so a commit is a long run of page writes for the kill to land in.
std::string Blob(std::int32_t i) {
  return Pattern().substr(static_cast<std::size_t>(i % 26) * 4096 + 1,
                          std::size_t{64} * 1024 + static_cast<std::size_t>(i % 16) * 4096);
}

std::string Key(int round, std::int32_t i) { return "Crash" + std::to_string(round) + "_" + std::to_string(i); }
std::string FileOf(int round) { return "Crash" + std::to_string(round) + ".txt"; }
std::string TagPath(int round, std::int32_t i) { return FileOf(round) + "?tag=" + std::to_string(i); }
constexpr const char* kBlob = "CrashBlob.txt?tag=Blob";

// Runs in the forked child: only store calls and write(2), then _exit, never back into the test.
[[noreturn]] void WriteUntilKilled(int round, int fd) {
  for (std::int32_t i = 0; i < 1'000'000; ++i) {
    Prefs::SetInt(Key(round, i), i);
    Prefs::SetString("CrashLast", std::to_string(i));  // overwritten in place every time
    SaveFiles::Save(TagPath(round, i), Payload(i));
    SaveFiles::Save(kBlob, Blob(i));  // a large value overwritten every time
    if (write(fd, &i, sizeof i) != sizeof i) _exit(1);
  }
  _exit(0);
}

class StoreCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    eng::DataFolder::Set(dir_.path());
    eng::Stores::Reopen();
  }
  void TearDown() override {
    eng::Stores::Close();
    eng::DataFolder::Set(previous_);
  }

  // Forks a writer, kills it after `delay` and returns the last index it reported as written
  // (-1 when none).
  std::int32_t RunAndKill(int round, std::chrono::milliseconds delay) {
    Pattern();             // built once, before the clock starts
    eng::Stores::Close();  // the child must not inherit an open connection
    int fds[2];
    if (pipe(fds) != 0) return -2;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(round, fds[1]);
    }
    close(fds[1]);
    // The delay counts from the first committed write, so a loaded machine that is slow to
    // start the child still kills it mid-stream.
    std::int32_t last = -1;
    std::int32_t value = 0;
    if (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    close(fds[0]);
    return last;
  }

  testsupport::TempDir dir_;
  fs::path previous_;
};

TEST_F(StoreCrashTest, KilledWriterLeavesOnlyWholeValues) {
  // Many kills at different moments on the same files: each reopen also recovers what the
  // previous kill left behind.
  const int delaysMs[] = {150, 40, 90, 200, 60, 120, 75, 170};
  for (int round = 0; round < static_cast<int>(std::size(delaysMs)); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::int32_t last = RunAndKill(round, std::chrono::milliseconds(delaysMs[round]));
    ASSERT_GE(last, 0) << "the writer reported nothing";

    std::vector<eng::LogLine> lines;
    const int id = eng::Log::AddListener([&](const eng::LogLine& l) { lines.push_back(l); });
    eng::Stores::Reopen();
    ASSERT_TRUE(SaveFiles::Exists(FileOf(round)));
    ASSERT_TRUE(Prefs::HasKey(Key(round, 0)));
    eng::Log::RemoveListener(id);
    EXPECT_TRUE(lines.empty()) << lines.front().text;  // no damage found, nothing moved aside

    // Everything reported is there.
    for (std::int32_t i = 0; i <= last; ++i) {
      ASSERT_EQ(Prefs::GetInt(Key(round, i), -1), i) << i;
      ASSERT_EQ(SaveFiles::LoadString(TagPath(round, i)), Payload(i)) << i;
    }
    // Anything beyond is either absent or whole; the writer got at most one index further.
    for (std::int32_t i = last + 1; i <= last + 2; ++i) {
      if (Prefs::HasKey(Key(round, i))) {
        EXPECT_EQ(Prefs::GetInt(Key(round, i)), i);
      }
    }
    EXPECT_FALSE(Prefs::HasKey(Key(round, last + 2)));
    const std::vector<std::string> tags = SaveFiles::TagsOf(FileOf(round));
    ASSERT_GE(tags.size(), static_cast<std::size_t>(last) + 1);
    ASSERT_LE(tags.size(), static_cast<std::size_t>(last) + 2);
    for (std::size_t n = 0; n < tags.size(); ++n) {
      ASSERT_EQ(tags[n], std::to_string(n));
      ASSERT_EQ(SaveFiles::LoadString(TagPath(round, static_cast<std::int32_t>(n))),
                Payload(static_cast<std::int32_t>(n)));
    }
    // The values overwritten in every step hold the last or the next step's value, whole.
    const std::string lastText = Prefs::GetString("CrashLast");
    EXPECT_TRUE(lastText == std::to_string(last) || lastText == std::to_string(last + 1)) << lastText;
    const std::string blob = SaveFiles::LoadString(kBlob);
    EXPECT_TRUE(blob == Blob(last) || blob == Blob(last + 1)) << "blob of " << blob.size() << " bytes";
  }
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  }
}

constexpr int kTags = 300;
std::string BatchTag(int i) { return "Batch.txt?tag=" + std::to_string(i); }
std::string BatchValue(std::int32_t round) { return std::string(2000, static_cast<char>('a' + round % 26)) + std::to_string(round); }

// A batch reaches each store whole or not at all, even when the writer is killed inside it.
TEST_F(StoreCrashTest, AKilledBatchLeavesTheWholeEarlierRound) {
  for (const int delayMs : {30, 80, 140}) {
    SCOPED_TRACE(delayMs);
    eng::Stores::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (std::int32_t round = 1; round < 100000; ++round) {
        SaveFiles::Batch([&] {
          for (int i = 0; i < kTags; ++i) SaveFiles::Save(BatchTag(i), BatchValue(round));
        });
        Prefs::Batch([&] {
          for (int i = 0; i < kTags; ++i) Prefs::SetInt("Batch" + std::to_string(i), round);
        });
        if (write(fds[1], &round, sizeof round) != sizeof round) _exit(1);
      }
      _exit(0);
    }
    close(fds[1]);
    std::int32_t last = 0, value = 0;
    if (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    close(fds[0]);
    ASSERT_GE(last, 1);

    eng::Stores::Reopen();
    const std::string first = SaveFiles::LoadString(BatchTag(0));
    const int firstPref = Prefs::GetInt("Batch0");
    EXPECT_GE(firstPref, last);
    EXPECT_LE(firstPref, last + 1);
    for (int i = 1; i < kTags; ++i) {
      ASSERT_EQ(SaveFiles::LoadString(BatchTag(i)), first) << i;
      ASSERT_EQ(Prefs::GetInt("Batch" + std::to_string(i)), firstPref) << i;
    }
  }
}

TEST_F(StoreCrashTest, ABatchInsideABatchIsPartOfIt) {
  EXPECT_TRUE(SaveFiles::Batch([] {
    SaveFiles::Save("Outer.txt?tag=A", 1);
    EXPECT_TRUE(SaveFiles::Batch([] { SaveFiles::Save("Outer.txt?tag=B", 2); }));
    EXPECT_EQ(SaveFiles::LoadInt("Outer.txt?tag=B"), 2);  // visible inside the batch
  }));
  eng::Stores::Reopen();
  EXPECT_EQ(SaveFiles::LoadInt("Outer.txt?tag=A"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("Outer.txt?tag=B"), 2);
}

}  // namespace
