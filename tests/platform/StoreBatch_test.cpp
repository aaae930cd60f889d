// A batch of writes reaches each store whole or not at all, even when the writer is killed in the
// middle of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/DataFolder.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "support/TempDir.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// 300 values of about 2000 bytes make some 600 KB a round, a long stretch of writing for the kill
// to land in.
constexpr int kTags = 300;
std::string Tag(int i) { return "Batch.txt?tag=" + std::to_string(i); }
// The letter repeats every 26 rounds (rounds 1 and 27 both use 'b'), so the round number at the
// end keeps values distinct.
std::string Value(std::int32_t round) { return std::string(2000, static_cast<char>('a' + round % 26)) + std::to_string(round); }

class StoreBatchTest : public ::testing::Test {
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
  testsupport::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(StoreBatchTest, AKilledBatchLeavesTheWholeEarlierRound) {
  for (const int delayMs : {30, 80, 140}) {
    SCOPED_TRACE(delayMs);
    // An SQLite connection must not be carried across a fork, so the child opens its own.
    eng::Stores::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (std::int32_t round = 1; round < 100000; ++round) {
        SaveFiles::Batch([&] {
          for (int i = 0; i < kTags; ++i) SaveFiles::Save(Tag(i), Value(round));
        });
        Prefs::Batch([&] {
          for (int i = 0; i < kTags; ++i) Prefs::SetInt("Batch" + std::to_string(i), round);
        });
        // Reported only after both batches have returned, so a round read from the pipe is
        // finished in both stores.
        if (write(fds[1], &round, sizeof round) != sizeof round) _exit(1);
      }
      _exit(0);
    }
    // While the parent held this end open, the draining read after the kill would never see end of
    // file.
    close(fds[1]);
    std::int32_t last = 0, value = 0;
    // Blocks until the first round is complete, so the delay starts from there however slowly the
    // child starts.
    if (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    close(fds[0]);
    ASSERT_GE(last, 1);

    eng::Stores::Reopen();
    const std::string first = SaveFiles::LoadString(Tag(0));
    const int firstPref = Prefs::GetInt("Batch0");
    EXPECT_GE(firstPref, last);
    // The kill can fall between the Prefs commit and the report, which leaves the store one round
    // ahead of the pipe.
    EXPECT_LE(firstPref, last + 1);
    for (int i = 1; i < kTags; ++i) {
      // Compared with the first tag rather than with firstPref, because the two stores commit
      // separately and the saves may be a round ahead.
      ASSERT_EQ(SaveFiles::LoadString(Tag(i)), first) << i;
      ASSERT_EQ(Prefs::GetInt("Batch" + std::to_string(i)), firstPref) << i;
    }
  }
}

TEST_F(StoreBatchTest, ABatchInsideABatchIsPartOfIt) {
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
