// The runner against bad options, bad data folders, a second writer and kills in mid-write. Each
// case is a row; every refusal is exit 2 with one line naming the problem.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Runner.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"
#include "support/WarningLog.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;
using testsupport::RunRunner;
using testsupport::RunCommand;

TEST(RunnerOptionsFaults, BadValuesAreRefusedWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "1e300"}, "--seconds"},
      {{"--mode", "Carrer"}, "unknown --mode"},
      {{"--mode", "../../etc/passwd"}, "unknown --mode"},
      {{"--mode", ""}, "unknown --mode"},
      {{"--mode", "Career", "--stage", "2147483647"}, "--stage for Career is 0 to 150"},
      {{"--stage", "8", "--mode", "LW_Challenge"}, "--stage for LW_Challenge is 0 to 7"},
      {{"--mode", "Multiplayer", "--stage", "11"}, "--stage for Multiplayer"},
      {{"--mode", "QuickFight", "--stage", "1"}, "has no stages"},
      {{"--stage", "99999999999"}, "--stage"},
      {{"--data-dir", ""}, "--data-dir"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    app::RunnerOptions o;
    std::string error;
    EXPECT_FALSE(app::ParseRunnerOptions(c.args, o, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  app::RunnerOptions o;
  std::string error;
  EXPECT_TRUE(app::ParseRunnerOptions({"--mode", "Career", "--stage", "150", "--seconds", "0.5"}, o, error)) << error;
}

TEST(RunnerFaults, BadFoldersAndInputsExitTwoWithOneLine) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "a-file";
  std::ofstream(file) << "x";
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string data = " --data-dir " + (dir.path() / "data").string();
  struct Case {
    std::string args;
    const char* message;
  };
  const Case cases[] = {
      {"--data-dir " + file.string(), "is not a folder"},
      {"--data-dir /dev/null", "is inside /dev"},
      {"--data-dir /proc/self", "is inside /proc"},
      {"--data-dir ''", "--data-dir needs a folder"},
      {"--scene Demo --seconds 1 --input " + dir.path().string() + data, "not a regular file"},
      {"--scene Demo --seconds 1 --input " + fifo.string() + data, "not a regular file"},
      {"--mode Nope" + data, "unknown --mode"},
      {"--seconds inf" + data, "--seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto start = std::chrono::steady_clock::now();
    const RunResult r = RunRunner(c.args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
  EXPECT_FALSE(fs::exists("/dev/null/game.log"));
}

// Switches this process's stores to a folder for the test.
class FolderScope {
 public:
  explicit FolderScope(const fs::path& dir) : previous_(eng::DataFolder::Path()) {
    eng::Stores::Close();
    eng::DataFolder::Set(dir);
  }
  ~FolderScope() {
    eng::Stores::Close();
    eng::DataFolder::Set(previous_);
  }

 private:
  fs::path previous_;
};

TEST(RunnerFaults, SecondWriterOnOneFolderIsRefused) {
  testsupport::TempDir dir;
  {
    FolderScope scope(dir.path());
    std::string error;
    ASSERT_EQ(eng::DataFolder::Lock(error), eng::DataFolder::LockResult::Taken) << error;
    const RunResult r = RunRunner("--scene Demo --seconds 0.5 --data-dir " + dir.path().string());
    eng::DataFolder::Unlock();
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("in use by another run"), std::string::npos) << r.output;
  }
  // Two at once: each either runs or is refused, never both silently writing.
  const std::string args = "--scene Demo --seconds 2 --data-dir " + dir.path().string();
  RunResult first, second;
  std::thread a([&] { first = RunRunner(args); });
  std::thread b([&] { second = RunRunner(args); });
  a.join();
  b.join();
  for (const RunResult* r : {&first, &second}) EXPECT_TRUE(r->code == 0 || r->code == 2) << r->output;
  EXPECT_TRUE(first.code == 0 || second.code == 0);
}

// Runs the runner as another user that cannot write the folder (as root), else with the folder's
// write bit taken away.
RunResult RunReadOnly(const fs::path& folder, const std::string& args) {
  const bool root = ::geteuid() == 0;
  if (!root) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  const std::string as = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const RunResult r = RunCommand(as + MMA_TEST_BINARY + " " + args);
  if (!root) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  return r;
}

std::int64_t SqlInt(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return INT64_MIN;
  sqlite3_stmt* st = nullptr;
  std::int64_t v = INT64_MIN;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    v = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(handle);
  return v;
}

// Seeds a data folder's stores through the store code itself.
void Seed(const fs::path& dir, const std::function<void()>& fill) {
  FolderScope scope(dir);
  fill();
}

TEST(RunnerFaults, ReadOnlyFolderShowsProgressAndFailsLoudly) {
  // As root the run is made as an unprivileged user, who must be able to read the checkout.
  if (::geteuid() == 0 && RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups test -r " +
                                     std::string(MMA_ASSETS_DIR) + "/Scenes/MMA_GameScene.json -a -x " +
                                     MMA_TEST_BINARY).code != 0) {
    GTEST_SKIP() << "the checkout is not readable by the unprivileged user";
  }
  testsupport::TempDir dir;
  Seed(dir.path(), [] {
    eng::Prefs::SetInt("Silver", 33);
    eng::Prefs::SetString("Player1", "Somebody_Else");
  });
  for (const fs::path& p : {dir.path(), dir.path() / "prefs.db", dir.path() / "saves.db"}) {
    if (fs::exists(p)) fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  const RunResult r = RunReadOnly(dir.path(), "--seconds 2 --data-dir " + dir.path().string());
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("warning: Store prefs.db cannot be written"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("could not be kept"), std::string::npos) << r.output;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    EXPECT_FALSE(e.path().string().ends_with("-shm")) << e.path();
  }
  EXPECT_EQ(SqlInt(dir.path() / "prefs.db", "SELECT value FROM prefs WHERE key = 'Silver'"), 33);
}

// A career fight at the top of every range: the stage read from the store is held to the career's
// range and the prize holds the balance at the top instead of wrapping it negative.
TEST(RunnerFaults, CareerAtTheTopOfTheRangeCannotWrap) {
  testsupport::TempDir dir;
  Seed(dir.path(), [] {
    eng::Prefs::SetInt("Silver", INT_MAX - 5);
    eng::Prefs::SetString("Current_Career_Fighter", "Sam_Rookie");
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
    eng::SaveFiles::Save("Sam_RookieCareer.txt?tag=CareerStage", INT_MAX);
  });
  const RunResult r = RunRunner("--mode Career --seed 2 --data-dir " + dir.path().string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("silver -"), std::string::npos) << r.output;
  EXPECT_EQ(SqlInt(dir.path() / "prefs.db", "SELECT value FROM prefs WHERE key = 'Silver'"), INT_MAX);
  EXPECT_EQ(SqlInt(dir.path() / "prefs.db", "SELECT count(*) FROM prefs WHERE typeof(value) = 'integer' AND value < 0"), 0);
}

// A run killed at a random moment (during the set-up writes, or while the results board pays)
// leaves stores that open without a warning, each value either as it was or as the run left it.
// MMA_KILL_ROUNDS raises the number of kills per fight (default 1 of each).
class KillMidWrite : public ::testing::TestWithParam<const char*> {};

TEST_P(KillMidWrite, StoresSurviveAKillAtAnyMoment) {
  testsupport::TempDir dir;
  const std::string mode = GetParam();
  Seed(dir.path(), [&] {
    eng::Prefs::SetInt("Silver", 1000);
    eng::Prefs::SetString("Current_Career_Fighter", "Sam_Rookie");
    eng::SaveFiles::Save("Sam_RookieCareer.txt?tag=CareerStage", 3);
  });
  const char* env = std::getenv("MMA_KILL_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 1;
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < rounds * 2; ++round) {
    const bool atTheBoard = round % 2 == 1;
    const double delay = std::uniform_real_distribution<double>(0.0, atTheBoard ? 4.0 : 2.5)(random);
    SCOPED_TRACE((atTheBoard ? "after the verdict + " : "from the start + ") + std::to_string(delay) + " s");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(out[0]);
      ::execl(MMA_TEST_BINARY, MMA_TEST_BINARY, "--mode", mode.c_str(), "--data-dir", dir.path().c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    if (atTheBoard) {
      // Bounded: on a loaded machine the fight may not reach its verdict in time, and the kill
      // then lands mid-fight instead.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
      std::string seen;
      char buf[4096];
      while (seen.find("Ending: verdict") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
      }
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);

    FolderScope scope(dir.path());
    testsupport::WarningLog warnings;
    const int silver = eng::Prefs::GetInt("Silver");
    const int stage = eng::SaveFiles::LoadInt("Sam_RookieCareer.txt?tag=CareerStage");
    EXPECT_TRUE(warnings.lines.empty()) << warnings.All();
    EXPECT_GE(silver, 1000);
    EXPECT_LT(silver, 1000 + 10000 * (round + 1));
    EXPECT_GE(stage, 3);
    EXPECT_LE(stage, 3 + round + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Fights, KillMidWrite, ::testing::Values("QuickFight", "Career"));

}  // namespace
