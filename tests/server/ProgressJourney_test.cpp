// The game's own progress backup against the server: fights upload the progress, a wiped data
// folder with the same device identifier takes the copy back in before its first upload.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerProcess.h"
#include "support/RunRunner.h"

namespace {

using servertest::ServerProcess;

const std::string kDevice = "7a6b5c4d3e2f1a0b";

using Rows = std::vector<std::vector<std::string>>;

Rows Query(const std::filesystem::path& file, const std::string& sql) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return rows;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int n, char** values, char**) {
        auto& r = static_cast<Rows*>(out)->emplace_back();
        for (int i = 0; i < n; ++i) r.push_back(values[i] ? values[i] : "");
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

testsupport::RunResult Fight(const ServerProcess& s, const std::filesystem::path& data) {
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port());
  setenv("MMA_SETTING_GameServerUrl", url.c_str(), 1);
  setenv("MMA_SETTING_ConnectivityPingAddress", url.c_str(), 1);
  setenv("MMA_SETTING_DeviceIdOverride", kDevice.c_str(), 1);
  const testsupport::RunResult run = testsupport::RunRunner("--skill 0.9 --data-dir " + data.string());
  unsetenv("MMA_SETTING_GameServerUrl");
  unsetenv("MMA_SETTING_ConnectivityPingAddress");
  unsetenv("MMA_SETTING_DeviceIdOverride");
  return run;
}

// What a backup carries of the save files: ownership, coach and move files and the owned records.
const char* kBackedUpSaves =
    "SELECT file, tag, value FROM entries WHERE file LIKE 'ALL_MY_%' OR file = 'My_LW_Fighter.txt' ORDER BY file, tag";

TEST(ServerJourney, AWipedInstallationTakesItsCopyBackBeforeItsFirstUpload) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  testsupport::TempDir first, second;

  testsupport::RunResult run = Fight(s, first.path());
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "1") << s.Log();

  // Progress of the kind the stores and screens write: an owned fighter with a style and a move
  // level, counters.
  Exec(first.path() / "saves.db",
       "INSERT INTO entries (file, tag, seq, type, value) VALUES "
       "('ALL_MY_FIGHTERS.txt', 'My_LW_Fighter', 9001, 'string', 'My_LW_Fighter'),"
       "('My_LW_Fighter.txt', 'Name', 9002, 'string', 'My_LW_Fighter'),"
       "('My_LW_Fighter.txt', 'ShownName', 9003, 'string', 'Ana/Bo'),"
       "('My_LW_Fighter.txt', 'Speed', 9004, 'float', 12.5),"
       "('ALL_MY_COACHESMy_LW_Fighter.txt', 'KICKBOXING', 9005, 'string', 'KICKBOXING'),"
       "('ALL_MY_MOVESMy_LW_Fighter.txt', 'Clinch', 9006, 'int', 4)");
  Exec(first.path() / "prefs.db",
       "INSERT INTO prefs (key, type, value) VALUES ('Silver', 'int', 321) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  run = Fight(s, first.path());
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "2") << s.Log();
  const std::string copyFighters = s.One("SELECT fighters FROM progress_copies ORDER BY seq DESC LIMIT 1");
  ASSERT_NE(copyFighters.find("_FIGHTER/My_LW_Fighter/Ana%2FBo/"), std::string::npos);
  const std::string copyProgress = s.One("SELECT game_progress FROM progress_copies ORDER BY seq DESC LIMIT 1");
  const std::string copyOthers = s.One("SELECT others FROM progress_copies ORDER BY seq DESC LIMIT 1");

  // A new installation of the same device: its first sync restores, then uploads the same progress.
  run = Fight(s, second.path());
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "3") << s.Log();
  EXPECT_EQ(s.One("SELECT fighters FROM progress_copies ORDER BY seq DESC LIMIT 1"), copyFighters);
  EXPECT_EQ(s.One("SELECT others FROM progress_copies ORDER BY seq DESC LIMIT 1"), copyOthers);
  EXPECT_EQ(s.One("SELECT game_progress FROM progress_copies ORDER BY seq DESC LIMIT 1"), copyProgress);

  // Every backed-up entry is back with its value; the restore also writes the record's remaining
  // fields and the start styles, so the new store holds more.
  const Rows restored = Query(second.path() / "saves.db", kBackedUpSaves);
  for (const auto& row : Query(first.path() / "saves.db", kBackedUpSaves))
    EXPECT_NE(std::find(restored.begin(), restored.end(), row), restored.end()) << row[0] << "?tag=" << row[1];
  // The counters hold the copy's values (the fight before the restore earned its own).
  const std::size_t at = copyProgress.find("/Silver/");
  ASSERT_NE(at, std::string::npos);
  const std::string silver = copyProgress.substr(at + 8, copyProgress.find('/', at + 8) - at - 8);
  EXPECT_GE(std::stoi(silver), 321);
  EXPECT_EQ(Query(second.path() / "prefs.db", "SELECT value FROM prefs WHERE key = 'Silver'"), (Rows{{silver}}));
}

}  // namespace
