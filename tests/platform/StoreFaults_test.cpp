// Store files that are not what they seem: links, FIFOs, newer or foreign databases, single bad
// rows and folders that cannot be written. Each case is a row: what is put in place of the store,
// and what the store must do with it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SafeNumber.h"
#include "platform/SaveStore.h"
#include "platform/SqliteDb.h"
#include "support/TempDir.h"
#include "support/WarningLog.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using eng::SaveFiles;

using LogCapture = testsupport::WarningLog;

// Runs SQL through a connection of its own, past the store code, to prepare a file or change it.
// One call may hold several statements split by semicolons, which the photos and bad-row tests
// rely on. The ASSERT leaves just this helper when the open fails, so the calling test goes on.
void Sql(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << "\n" << sql;
  sqlite3_free(message);
  sqlite3_close(handle);
}

// Reads the first column of the first row over a read-only connection, which cannot create a
// missing file. A failed open, a failed prepare (such as a table that does not exist) and an empty
// result all give -1, so use it for values that cannot be -1 themselves.
std::int64_t SqlInt(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* st = nullptr;
  std::int64_t v = -1;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    v = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(handle);
  return v;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountStartingWith(const fs::path& dir, const std::string& prefix) {
  int n = 0;
  // With a start position of 0, rfind can match at the very front or not at all, so the comparison
  // is a starts-with test that adds 0 or 1.
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

// The data folder, the stores and the lost-change count are shared by the whole process, so each
// test gets a fresh folder and hands the old one back. The link target lies beside the data
// folder, not in it, so emptying the folder leaves the target alone.
class StoreFaultsTest : public ::testing::Test {
 protected:
  // The old path must be read before Set replaces it, and the stores reopen after Set so that they
  // work in the new folder. Clearing the count makes each test count its lost changes from zero.
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    fs::create_directory(data());
    eng::DataFolder::Set(data());
    eng::Stores::Reopen();
    eng::SqliteDb::ResetLostChanges();
  }
  // Closes the stores while their folder is still the current one. The temporary folder is a
  // member, so it goes away after this method, when the stores have let go of its files.
  void TearDown() override {
    eng::Stores::Close();
    eng::DataFolder::Set(previous_);
  }
  fs::path data() const { return dir_.path() / "data"; }
  fs::path outside() const { return dir_.path() / "outside"; }

  testsupport::TempDir dir_;
  fs::path previous_;
};

// Something other than a regular file under a store's name: never followed, never blocking, left
// exactly as it was; the session keeps its changes in memory and says so.
struct OddFileCase {
  const char* name;
  // Puts the odd thing in place. `store` is the database path, but a case may use it as a stem and
  // plant a side file ending in -wal or -shm instead.
  std::function<void(const fs::path& store, const fs::path& outside)> make;
};

// Runs every odd file against both databases. Each round uses both stores, while just one of them
// has something odd under its name.
TEST_F(StoreFaultsTest, OddFilesUnderAStoreNameAreLeftAloneAndNeverFollowed) {
  const OddFileCase cases[] = {
      {"link to a database outside",
       [](const fs::path& store, const fs::path& out) {
         // The target is a real database with a prefs table, so a store that followed the link
         // could open it and write to it. The byte comparison at the end would then show the
         // change.
         Sql(out, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value)");
         fs::create_symlink(out, store);
       }},
      {"dangling link", [](const fs::path& store, const fs::path& out) { fs::create_symlink(out, store); }},
      {"FIFO", [](const fs::path& store, const fs::path&) { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); }},
      {"FIFO as the log",
       [](const fs::path& store, const fs::path&) { ASSERT_EQ(::mkfifo((store.string() + "-wal").c_str(), 0644), 0); }},
      {"link as the index",
       [](const fs::path& store, const fs::path& out) { fs::create_symlink(out, store.string() + "-shm"); }},
  };
  for (const OddFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"prefs.db", "saves.db"}) {
      SCOPED_TRACE(file);
      // The stores must let go of their files before the folder is emptied for the next case.
      eng::Stores::Close();
      fs::remove_all(data());
      fs::remove(outside());
      fs::create_directory(data());
      c.make(data() / file, outside());
      // Just the first case creates the outside file. In the others `before` is empty, so content
      // written through a dangling link would show up as a difference.
      const std::string before = fs::exists(outside()) ? ReadBytes(outside()) : "";
      eng::SqliteDb::ResetLostChanges();

      LogCapture log;
      // Opening a FIFO can wait for a process at the other end, and none comes here. The time
      // limit covers opening, writing, reading and closing both stores.
      const auto start = std::chrono::steady_clock::now();
      Prefs::SetInt("Gold", 5);
      SaveFiles::Save("A.txt?tag=B", 7);
      EXPECT_EQ(Prefs::GetInt("Gold"), 5);  // kept for the session
      EXPECT_EQ(SaveFiles::LoadInt("A.txt?tag=B"), 7);
      eng::Stores::Close();
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

      EXPECT_NE(log.All().find(file), std::string::npos) << log.All();
      EXPECT_GT(eng::SqliteDb::LostChanges(), 0);
      EXPECT_EQ(fs::exists(outside()) ? ReadBytes(outside()) : "", before) << "written through a link";
      // An odd file is not treated as a damaged database, so nothing is moved aside under a
      // .corrupt- name.
      EXPECT_EQ(CountStartingWith(data(), std::string(file) + ".corrupt-"), 0);
    }
  }
}

TEST_F(StoreFaultsTest, NewerDatabaseIsRefusedAndNeverWritten) {
  Prefs::SetInt("Gold", 40);
  eng::Stores::Close();
  // user_version is a number that SQLite keeps in the file header for the application's own use.
  // It is raised after the store has closed, and the bytes are read after that, so `before`
  // already includes the change.
  Sql(data() / "prefs.db", "PRAGMA user_version = 9");
  const std::string before = ReadBytes(data() / "prefs.db");

  LogCapture log;
  // The file holds 40, but a refused file is not read either, so the key looks missing and gives
  // 0.
  EXPECT_EQ(Prefs::GetInt("Gold"), 0);
  Prefs::SetInt("Gold", 41);
  eng::Stores::Close();
  EXPECT_NE(log.All().find("newer version"), std::string::npos) << log.All();
  EXPECT_GT(eng::SqliteDb::LostChanges(), 0);
  // Comparing all bytes also catches a change to the header alone, which a query for the value
  // would miss.
  EXPECT_EQ(ReadBytes(data() / "prefs.db"), before);
  EXPECT_EQ(CountStartingWith(data(), "prefs.db.corrupt-"), 0);
}

TEST_F(StoreFaultsTest, DatabaseWithOnlyOtherTablesIsMovedAside) {
  // A sound SQLite file, but with none of the store's own tables in it.
  Sql(data() / "saves.db", "CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB); INSERT INTO photos VALUES (1, x'00')");
  LogCapture log;
  // The file is in place before this first access, so the store meets it here and answers from a
  // fresh, empty database.
  EXPECT_FALSE(SaveFiles::Exists("A.txt"));
  SaveFiles::Save("A.txt?tag=B", 1);
  eng::Stores::Close();
  EXPECT_NE(log.All().find("other tables"), std::string::npos) << log.All();
  EXPECT_EQ(CountStartingWith(data(), "saves.db.corrupt-"), 1);
  EXPECT_EQ(SqlInt(data() / "saves.db", "SELECT count(*) FROM photos"), -1);  // the fresh file has only ours
  // Reopening makes the next read come from the new file and not from memory.
  eng::Stores::Reopen();
  EXPECT_EQ(SaveFiles::LoadInt("A.txt?tag=B"), 1);
}

// A row that breaks the store's rules costs that row only, with a count, and a copy of the whole
// file set aside.
TEST_F(StoreFaultsTest, ABadRowKeepsEveryReadableRow) {
  // `fill` writes two good rows through the store, `badRow` adds one by plain SQL, and `check`
  // runs twice: on the damaged file and again on the repaired one. A bad row in `entries` names
  // file and tag in separate columns, which the store addresses as "Sam.txt?tag=Broken".
  struct BadRowCase {
    const char* file;
    const char* table;
    std::function<void()> fill;
    const char* badRow;
    std::function<void()> check;
  };
  const BadRowCase cases[] = {
      {"prefs.db", "prefs",
       [] {
         Prefs::SetInt("Gold", 12);
         Prefs::SetString("Name", "Sam");
       },
       "INSERT INTO prefs VALUES ('Broken', 'int', 'not a number')",
       [] {
         EXPECT_EQ(Prefs::GetInt("Gold"), 12);
         EXPECT_EQ(Prefs::GetString("Name"), "Sam");
         EXPECT_FALSE(Prefs::HasKey("Broken"));
       }},
      {"saves.db", "entries",
       [] {
         SaveFiles::Save("Sam.txt?tag=Wins", 3);
         SaveFiles::Save("Sam.txt?tag=Name", "Sam");
       },
       "INSERT INTO entries VALUES ('Sam.txt', 'Broken', 99, 'bool', 7)",
       [] {
         EXPECT_EQ(SaveFiles::LoadInt("Sam.txt?tag=Wins"), 3);
         EXPECT_EQ(SaveFiles::LoadString("Sam.txt?tag=Name"), "Sam");
         EXPECT_FALSE(SaveFiles::Exists("Sam.txt?tag=Broken"));
       }},
  };
  for (const BadRowCase& c : cases) {
    SCOPED_TRACE(c.file);
    c.fill();
    eng::Stores::Close();
    Sql(data() / c.file, std::string("PRAGMA ignore_check_constraints = 1; ") + c.badRow);

    // The capture must exist before `check`, whose first read opens the damaged file and logs the
    // dropped row.
    LogCapture log;
    c.check();
    EXPECT_NE(log.All().find("dropped 1 entries"), std::string::npos) << log.All();
    eng::Stores::Close();
    EXPECT_EQ(CountStartingWith(data(), std::string(c.file) + ".corrupt-"), 1);
    // Both cases fill two rows, so a count of 2 shows that the bad row has left the file itself
    // and is not just skipped on reading.
    EXPECT_EQ(SqlInt(data() / c.file, std::string("SELECT count(*) FROM ") + c.table), 2);
    eng::Stores::Reopen();
    // A second, empty capture: the repaired file must load without a single warning, or the repair
    // would repeat on each start.
    LogCapture again;
    c.check();
    EXPECT_TRUE(again.lines.empty()) << again.All();
  }
}

// Values at the ends of the range in a valid store: loaded held to the int range, never wrapped.
TEST_F(StoreFaultsTest, HugeStoredNumbersAreHeldToTheIntRange) {
  Prefs::SetInt("Silver", 1);
  SaveFiles::Save("Sam.txt?tag=Wins", 1);
  eng::Stores::Close();
  // This is the largest 64-bit integer, far above INT_MAX (2147483647).
  Sql(data() / "prefs.db", "UPDATE prefs SET value = 9223372036854775807 WHERE key = 'Silver'");
  // Sets the lowest 64-bit value and the highest sequence number on the one row there is, so the
  // next save has no higher number to take.
  Sql(data() / "saves.db", "UPDATE entries SET value = -9223372036854775808, seq = 9223372036854775807");
  EXPECT_EQ(Prefs::GetInt("Silver"), INT_MAX);
  // The stored value counts as 2147483647, and adding 5 stays there instead of wrapping to a
  // negative number.
  EXPECT_EQ(Prefs::AddInt("Silver", 5), INT_MAX);
  EXPECT_EQ(SaveFiles::LoadInt("Sam.txt?tag=Wins"), INT_MIN);
  SaveFiles::Save("Sam.txt?tag=Losses", 2);  // the sequence number holds at its top
  EXPECT_EQ(SaveFiles::LoadInt("Sam.txt?tag=Losses"), 2);
  eng::Stores::Close();
  // AddInt wrote its result back, so the file now holds the limited value in place of the 64-bit
  // one.
  EXPECT_EQ(SqlInt(data() / "prefs.db", "SELECT value FROM prefs WHERE key = 'Silver'"), INT_MAX);
}

// The raw SQL below runs while the store is still open, as a second program would.
TEST_F(StoreFaultsTest, AddIntAddsToWhatTheFileHolds) {
  Prefs::SetInt("Gold", 10);
  // Another writer adds behind this process's back; the next increment starts from the file.
  Sql(data() / "prefs.db", "UPDATE prefs SET value = value + 5 WHERE key = 'Gold'");
  // 10 in the file plus 5 from the other writer plus 1 gives 16. Adding to a remembered 10 would
  // give 11 and lose the other writer's change.
  EXPECT_EQ(Prefs::AddInt("Gold", 1), 16);
  // A missing key counts as 0, so this gives -3. The next line adds INT_MIN to that, which falls
  // below the range and is held at INT_MIN.
  EXPECT_EQ(Prefs::AddInt("Missing", -3), -3);
  EXPECT_EQ(Prefs::AddInt("Missing", INT_MIN), INT_MIN);
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("Gold"), 16);
  EXPECT_EQ(Prefs::GetInt("Missing"), INT_MIN);
}

// Runs `body` in a child process that cannot write the data folder (as another user when this test
// runs as root, else with the folder's write bit taken away); its exit code comes back.
// An empty folder: only the user changes.
int RunWithoutWriteAccess(const fs::path& folder, const std::function<int()>& body) {
  // Root may write whatever the permission bits say, so taking the write bit away would prove
  // nothing. In that case the child changes its user instead.
  const bool root = ::geteuid() == 0;
  const bool chmod = !root && !folder.empty();
  if (chmod) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group has to change first, since after setuid the process no longer has the right to do
    // it. Code 90 keeps a failed switch apart from the codes of the bodies. _exit ends the child
    // without running the parent's exit handlers a second time.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The parent needs the write bit back for its later writes and for deleting the temporary
  // folder.
  if (chmod) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  // A child killed by a signal gives -1, so a crash cannot pass for the success code 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreFaultsTest, ReadOnlyFolderShowsProgressAndLeavesNoIndexBehind) {
  Prefs::SetInt("Gold", 33);
  SaveFiles::Save("Sam.txt?tag=Wins", 4);
  // Closed before the fork, because an SQLite connection must not be carried over into a child
  // process.
  eng::Stores::Close();
  // When the child runs as another user, it needs to pass through both folders and list them.
  // Nothing here lets it write.
  fs::permissions(dir_.path(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  fs::permissions(data(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);

  // A failed EXPECT in the child would not reach the parent's test result, so each check has its
  // own exit code from 1 to 4.
  const int rc = RunWithoutWriteAccess(data(), [] {
    eng::SqliteDb::ResetLostChanges();
    std::string seen;
    const int id = eng::Log::AddListener([&seen](const eng::LogLine& l) { seen += l.text + "\n"; });
    const bool shown = Prefs::GetInt("Gold") == 33 && SaveFiles::LoadInt("Sam.txt?tag=Wins") == 4;
    Prefs::AddInt("Gold", 10);  // the session sees it, the file cannot keep it
    const bool session = Prefs::GetInt("Gold") == 43;
    const bool said = seen.find("read-only") != std::string::npos;
    eng::Stores::Close();
    // The listener holds a reference to the local `seen`, so it must go before the body returns.
    eng::Log::RemoveListener(id);
    if (!shown) return 1;
    if (!session) return 2;
    if (!said) return 3;
    return eng::SqliteDb::LostChanges() > 0 ? 0 : 4;
  });
  EXPECT_EQ(rc, 0);
  for (const auto& e : fs::directory_iterator(data())) {
    EXPECT_FALSE(e.path().string().ends_with("-shm")) << e.path();
  }
  eng::Stores::Reopen();
  // The child's 43 lived in its session alone; the file still holds 33.
  EXPECT_EQ(Prefs::GetInt("Gold"), 33);
  Prefs::SetInt("Gold", 34);  // writable again once the folder is
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("Gold"), 34);
}

TEST_F(StoreFaultsTest, UnwritableIndexLeftByAReadOnlyRunIsRebuilt) {
  Prefs::SetInt("Gold", 1);
  eng::Stores::Close();
  const fs::path shm = data() / "prefs.db-shm";
  // Plants a stale index of zero bytes. The temporary stream closes at the end of this statement,
  // so the file is complete before it is made read-only.
  std::ofstream(shm) << std::string(32768, '\0');
  fs::permissions(shm, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_.path(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  // Removing a file needs write permission on its folder, not on the file. This is what lets
  // another user replace the read-only index.
  fs::permissions(data(), fs::perms::others_all, fs::perm_options::add);
  fs::permissions(data() / "prefs.db", fs::perms::others_read | fs::perms::others_write, fs::perm_options::add);
  // As root every file is writable; the case is the player's own account meeting a 0444 index.
  const int rc = RunWithoutWriteAccess({}, [this] {
    eng::DataFolder::Set(data());
    eng::SqliteDb::ResetLostChanges();
    Prefs::SetInt("Gold", 2);
    // Reopening makes the 2 come from the file. Together with a lost-change count of 0 it shows
    // that the write was really kept.
    eng::Stores::Reopen();
    return Prefs::GetInt("Gold") == 2 && eng::SqliteDb::LostChanges() == 0 ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
}

}  // namespace
