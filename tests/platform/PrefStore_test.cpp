/*
 * Runs the Prefs calls against a real SQLite file, prefs.db, in a temporary data folder. The usual
 * path is write, Stores::Reopen, read, so that the value has to come back from disk and not from
 * memory. Tests of old or damaged files put the file in place first, and the next Prefs call opens
 * it. LogCapture counts warnings, which tells a clean opening from a recovery.
 */
#include "platform/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

// Collects log lines for as long as it lives. The listener holds this object's address, so the
// object must stay where it was built, and the destructor has to unregister it before the lines go
// away.
struct LogCapture {
  LogCapture() {
    id = eng::Log::AddListener([this](const eng::LogLine& line) { lines.push_back(line); });
  }
  ~LogCapture() { eng::Log::RemoveListener(id); }
  int Warnings() const {
    int n = 0;
    for (const auto& l : lines) n += l.level == eng::LogLevel::Warning;
    return n;
  }
  int id = 0;
  std::vector<eng::LogLine> lines;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
  // file is closed before the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void OverwriteBytes(const fs::path& path, std::streamoff offset, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing content; writing alone would empty the
  // file first. The file must already exist.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(offset);
  file << bytes;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    // With a start position of 0, rfind can match only at the front, which makes this a prefix
    // test.
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  }
  return found;
}

// Each test gets its own data folder and a closed store, so it opens what the test put there.
class PrefsTest : public ::testing::Test {
 protected:
  // The folder is switched before the reopen, so the store's next opening finds the test's path
  // and not the previous one.
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    eng::DataFolder::Set(dir_.path());
    eng::Stores::Reopen();
  }
  void TearDown() override {
    // The store lets go of its file before the folder changes back and before dir_ is destroyed
    // with the fixture.
    eng::Stores::Close();
    eng::DataFolder::Set(previous_);
  }
  fs::path DbPath() const { return dir_.path() / "prefs.db"; }

  testsupport::TempDir dir_;
  fs::path previous_;
};

TEST_F(PrefsTest, MissingKeysReadAsDefaults) {
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("Gold"), 0);
  EXPECT_EQ(Prefs::GetInt("Gold", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("Speed"), 0.0f);
  EXPECT_EQ(Prefs::GetFloat("Speed", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("Player1"), "");
  EXPECT_EQ(Prefs::GetString("Player1", "Nobody"), "Nobody");
  EXPECT_FALSE(Prefs::HasKey("Gold"));
  // A missing key is an ordinary case: it logs nothing, at any level.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsTest, ValuesSurviveReopen) {
  // Quotes, SQL text, a newline and a two-byte UTF-8 letter, used as both key and value. Pasting
  // either one into a statement would break it.
  const std::string awkward = "O'Neil\"; DROP TABLE prefs; --\n\xC3\xA9";
  Prefs::SetInt("Gold", 1500);
  Prefs::SetInt("Min", INT_MIN);
  Prefs::SetInt("Max", INT_MAX);
  Prefs::SetFloat("Speed", 0.1f);
  Prefs::SetString("Player1", "My_LW_Fighter");
  Prefs::SetString("Empty", "");
  Prefs::SetString(awkward, awkward);
  Prefs::SetInt("Silver", 1);
  Prefs::SetInt("Silver", 2);  // the last write wins

  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("Gold"), 1500);
  EXPECT_EQ(Prefs::GetInt("Min"), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("Max"), INT_MAX);
  // Exact comparison works because SQLite stores reals as 8-byte doubles, and a float goes to
  // double and back without loss.
  EXPECT_EQ(Prefs::GetFloat("Speed"), 0.1f);
  EXPECT_EQ(Prefs::GetString("Player1"), "My_LW_Fighter");
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  // A stored empty string is a value, so the default is not used.
  EXPECT_EQ(Prefs::GetString("Empty", "x"), "");
  EXPECT_EQ(Prefs::GetString(awkward), awkward);
  EXPECT_EQ(Prefs::GetInt("Silver"), 2);
}

// Files written before the type list left the table's CHECK are rebuilt in place: every value stays,
// writes no longer build SQLite's temporary index for the list, and an unknown type is still refused.
TEST_F(PrefsTest, OldTableFormIsRebuiltKeepingItsValues) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &handle), SQLITE_OK);
  // The second CHECK refuses an unknown type by itself, since none of its three branches matches.
  // The IN list can therefore go without loosening the table.
  ASSERT_EQ(sqlite3_exec(handle,
                         "CREATE TABLE prefs (key TEXT NOT NULL COLLATE BINARY PRIMARY KEY,"
                         " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
                         " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR"
                         " (type = 'float' AND typeof(value) = 'real') OR"
                         " (type = 'string' AND typeof(value) = 'text'))) WITHOUT ROWID;"
                         "INSERT INTO prefs VALUES ('Gold', 'int', 1500), ('Speed', 'float', 0.5), ('Name', 'string', 'Bob');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(handle);

  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("Gold"), 1500);
  EXPECT_EQ(Prefs::GetFloat("Speed"), 0.5f);
  EXPECT_EQ(Prefs::GetString("Name"), "Bob");
  Prefs::SetInt("Gold", 1600);
  EXPECT_EQ(log.Warnings(), 0);
  // Closes the store so that the raw connection below sees the finished file.
  eng::Stores::Close();

  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // SQLite owns the returned text and frees it at finalize, so it is copied into a string first.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))).find("type IN ("), std::string::npos);
  sqlite3_finalize(q);
  EXPECT_NE(sqlite3_exec(handle, "INSERT INTO prefs VALUES ('Odd', 'colour', 'red')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(handle);
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("Gold"), 1600);
  EXPECT_EQ(Prefs::GetString("Name"), "Bob");
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
  Prefs::SetInt("Key", 3);
  EXPECT_TRUE(Prefs::HasKey("Key"));
  // Nothing is converted: the stored int 3 gives the default 9.0, not 3.0. The string "12" below
  // is not parsed as a number either.
  EXPECT_EQ(Prefs::GetFloat("Key", 9.0f), 9.0f);
  EXPECT_EQ(Prefs::GetString("Key", "d"), "d");

  Prefs::SetFloat("Key", 2.5f);  // a write of another type replaces the type too
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("Key", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("Key"), 2.5f);

  Prefs::SetString("Key", "12");
  EXPECT_EQ(Prefs::GetInt("Key", -1), -1);
  EXPECT_EQ(Prefs::GetString("Key"), "12");
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
  Prefs::SetInt("Gold", 1);
  Prefs::SetInt("gold", 2);
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("Gold"), 1);
  EXPECT_EQ(Prefs::GetInt("gold"), 2);
  // Matches neither spelling, so a delete that ignored case would show up here.
  Prefs::DeleteKey("GOLD");
  EXPECT_TRUE(Prefs::HasKey("Gold"));
  EXPECT_TRUE(Prefs::HasKey("gold"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheDisk) {
  Prefs::SetInt("A", 1);
  Prefs::SetInt("B", 2);
  Prefs::DeleteKey("Missing");  // nothing to do, nothing changes
  Prefs::DeleteKey("A");
  eng::Stores::Reopen();
  EXPECT_FALSE(Prefs::HasKey("A"));
  EXPECT_EQ(Prefs::GetInt("B"), 2);

  Prefs::DeleteAll();
  eng::Stores::Reopen();
  EXPECT_FALSE(Prefs::HasKey("B"));
  Prefs::SetInt("C", 3);  // the store is usable after a wipe
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("C"), 3);
}

TEST_F(PrefsTest, SaveLeavesEverythingInTheDatabaseFile) {
  Prefs::SetInt("Gold", 42);
  Prefs::Save();
  // Only the main file, as a copy taken right after Save() would have it: no write-ahead log.
  testsupport::TempDir copy;
  fs::copy_file(DbPath(), copy.path() / "prefs.db");
  // Closed only after the copy was taken. Closing can itself move a write-ahead log into the main
  // file, which would hide a Save that had not done so.
  eng::Stores::Close();
  eng::DataFolder::Set(copy.path());
  EXPECT_EQ(Prefs::GetInt("Gold"), 42);
}

// ---- Damaged database files ----

struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& db);
  bool movedAside;  // false: the file is out of reach, not damaged, and must be left alone
};

void NotADatabase(const fs::path& db) {
  std::string text;
  // 200 lines of 39 bytes give 7800 bytes, and the first 16 are not SQLite's header.
  for (int i = 0; i < 200; ++i) text += "this is not a database, just some text\n";
  WriteBytes(db, text);
  WriteBytes(db.string() + "-wal", "a log that belongs to no database");
}

void DamagedPage(const fs::path& db) {
  // Real rows, about 30000 bytes of values, so the table spreads over many pages.
  for (int i = 0; i < 300; ++i) Prefs::SetString("Key" + std::to_string(i), std::string(100, 'x'));
  eng::Stores::Close();
  // Page 1, with the header and the schema, stays intact, so the file still looks like a database
  // until the table is read.
  OverwriteBytes(db, 4096, std::string(4096, '\x5A'));  // page 2: the root of the table
}

// A valid database whose prefs table has none of the expected columns. A failed ASSERT here leaves
// only this helper, not the test that called it.
void ForeignTable(const fs::path& db) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE prefs (something INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
}

void Directory(const fs::path& db) { fs::create_directory(db); }

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, StartsEmptyAndKeepsTheOldFile) {
  GetParam().damage(DbPath());
  const bool wasFile = fs::is_regular_file(DbPath());
  // Read before the first Prefs call, because that call opens the file and may move it. A
  // directory has no bytes to compare.
  const std::string original = wasFile ? ReadBytes(DbPath()) : "";

  LogCapture log;
  // This call triggers the opening and the recovery. DamagedPage did write Key0, so false means
  // that the store started over.
  EXPECT_FALSE(Prefs::HasKey("Key0"));
  ASSERT_EQ(log.Warnings(), 1);
  EXPECT_NE(log.lines.back().text.find("prefs.db"), std::string::npos) << log.lines.back().text;

  const std::vector<fs::path> aside = FilesStartingWith(dir_.path(), "prefs.db.corrupt-");
  if (!GetParam().movedAside) {
    EXPECT_TRUE(aside.empty());
    EXPECT_TRUE(fs::is_directory(DbPath()));
    Prefs::SetInt("After", 5);  // kept in memory for the session
    EXPECT_EQ(Prefs::GetInt("After"), 5);
    return;
  }
  // The damaged file and its log moved together, byte for byte.
  fs::path moved;
  // The log files share the prefix, so the database itself is the match without either suffix.
  for (const fs::path& p : aside) {
    if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) moved = p;
  }
  ASSERT_FALSE(moved.empty());
  // A plain comparison keeps a failure from printing thousands of binary bytes.
  EXPECT_TRUE(ReadBytes(moved) == original) << "the moved file was changed";
  // Only this case puts a log file there itself, so only here is one certain to have been moved.
  if (GetParam().damage == NotADatabase) {
    EXPECT_TRUE(fs::exists(moved.string() + "-wal"));
  }

  Prefs::SetInt("After", 5);
  eng::Stores::Reopen();
  EXPECT_EQ(Prefs::GetInt("After"), 5);
  EXPECT_EQ(log.Warnings(), 1);  // the fresh file opens cleanly
}

// GoogleTest needs the generated names to be unique and made of letters, digits or underscores,
// which the case names are.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDamageTest,
                         ::testing::Values(DamageCase{"NotADatabase", NotADatabase, true},
                                           DamageCase{"DamagedPage", DamagedPage, true},
                                           DamageCase{"ForeignTable", ForeignTable, true},
                                           DamageCase{"Directory", Directory, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
