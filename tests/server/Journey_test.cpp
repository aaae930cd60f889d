// The game itself against the server: an online fight in the runner counts on the account.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "server/ServerProcess.h"
#include "support/RunRunner.h"

namespace {

using servertest::ServerProcess;

// The device the runner plays as. The tests start a server, tell the runner its address and device
// through MMA_SETTING_ environment variables, let it play, and then read the outcome from the
// server's database or log. Since the variables belong to the whole test process, they are removed
// again after each run.
const std::string kDevice = "5e1f00d2c3b4a596";

// The runner's preference store with the account id that a login would have stored.
void StoreAccountId(const std::filesystem::path& dataDir, const std::string& id) {
  std::filesystem::create_directories(dataDir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "prefs.db").c_str(), &db), SQLITE_OK);
  // The value column has no declared type, so SQLite keeps a value as it is written. The id is
  // therefore put in without quotes: as text it would break the CHECK that an 'int' row holds an
  // integer.
  const std::string sql =
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL COLLATE BINARY PRIMARY KEY, type TEXT NOT NULL CHECK "
      "(type IN ('int', 'float', 'string')), value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR "
      "(type = 'float' AND typeof(value) = 'real') OR (type = 'string' AND typeof(value) = 'text'))) WITHOUT ROWID;"
      "PRAGMA user_version = 1;"
      "INSERT INTO prefs (key, type, value) VALUES ('!MP_USERID', 'int', " +
      id + ");";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closed before the runner opens the same file.
  sqlite3_close(db);
}

TEST(ServerJourney, AnOnlineFightInTheGameCountsOnTheServer) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s.Post("mp_sign", online::RegistrationForm(kDevice, "Ana", "ana@example.com")), "registered");
  // Ana's is the one account on this fresh server, so the query needs no WHERE.
  const std::string id = s.One("SELECT id FROM accounts");
  testsupport::TempDir data;
  StoreAccountId(data.path(), id);

  const std::string url = "http://127.0.0.1:" + std::to_string(s.port());
  setenv("MMA_SETTING_GameServerUrl", url.c_str(), 1);
  setenv("MMA_SETTING_DeviceIdOverride", kDevice.c_str(), 1);
  const testsupport::RunResult run =
      testsupport::RunRunner("--mode Multiplayer --skill 0.9 --data-dir " + data.path().string());
  // Removed before the ASSERT below, which leaves the test at once on failure and would otherwise
  // pass the variables on to later tests in this process.
  unsetenv("MMA_SETTING_GameServerUrl");
  unsetenv("MMA_SETTING_DeviceIdOverride");
  ASSERT_EQ(run.code, 0) << run.output;

  EXPECT_EQ(s.One("SELECT COUNT(*) FROM fights WHERE account_id = " + id), "1") << s.Log();
  // The fight may be won or lost, so the test adds both totals: 1 + 0 and 0 + 1 both pass, while a
  // fight that was not counted or was counted twice does not.
  EXPECT_EQ(s.One("SELECT total_wins + total_lost FROM accounts"), "1");
}

// The runner on a journey against the server, as device `device`, on a fresh data folder.
testsupport::RunResult RunJourney(const ServerProcess& s, const std::string& device, const std::string& journey,
                                  const std::string& extra = "") {
  // A new folder for each call, so nothing the runner stores locally reaches the next journey.
  // What two journeys share is the server's database.
  testsupport::TempDir data;
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port());
  setenv("MMA_SETTING_GameServerUrl", url.c_str(), 1);
  setenv("MMA_SETTING_DeviceIdOverride", device.c_str(), 1);
  testsupport::RunResult run = testsupport::RunRunner("--journey " + journey + " --seed 1 --data-dir " +
                                                      data.path().string() + " " + extra);
  unsetenv("MMA_SETTING_GameServerUrl");
  unsetenv("MMA_SETTING_DeviceIdOverride");
  return run;
}

TEST(ServerJourney, TheAccountPanelRegistersANameOnceWhateverItsLetterCase) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  const std::string journeys = std::string(MMA_SOURCE_DIR) + "/tests/journeys/";
  const testsupport::RunResult first = RunJourney(s, kDevice, journeys + "register.txt", "--scene Multiplayer");
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_EQ(s.One("SELECT username FROM accounts"), "Ana");
  // Another device id, so the refusal has to come from the name and not from a device that already
  // has an account.
  const testsupport::RunResult second =
      RunJourney(s, "0a1b2c3d4e5f6789", journeys + "register_taken.txt", "--scene Multiplayer");
  EXPECT_EQ(second.code, 0) << second.output;
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM accounts"), "1");
}

// The main menu's online button against each published version: refused with the update message
// only when the app is older by a part-by-part comparison; let on to the online gate otherwise.
TEST(ServerJourney, TheVersionGateFollowsThePublishedVersion) {
  const std::string app = MMA_APP_VERSION;
  ASSERT_EQ(app, "1.0.0");  // the table below is written around it
  struct Case {
    const char* published;
    bool enters;
  };
  // With the app at 1.0.0, 0.10.10 lets it in because the first part decides: 0 is below 1,
  // whatever follows. 1.0.10 ties on the first two parts and wins on the third, 10 against 0, so
  // the app is older. 0.9 shows that a version of two parts is accepted.
  const Case cases[] = {{"1.0.0", true}, {"1.0.1", false}, {"0.10.10", true}, {"1.0.10", false}, {"0.9", true}};
  // One server serves all the cases; each set-version replaces the version of the case before.
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.published);
    std::string out;
    ASSERT_EQ(s.Admin({"set-version", c.published}, &out), 0) << out;
    const std::string journey = (dir.path() / "gate.txt").string();
    // The file is overwritten for each case and closed at the end of the statement, before the
    // runner reads it. The scene is MainMenu either way, so the two panels tell the outcomes
    // apart, and both are checked: one must be active and the other not.
    std::ofstream(journey) << "run 2\npress OnlineBtn\nrun 0.5\nexpect scene MainMenu\n"
                           << "expect object MainMenu/Canvas/ConnectPanel " << (c.enters ? "active" : "inactive") << "\n"
                           << "expect object MainMenu/Canvas/VersionLog/Panel " << (c.enters ? "inactive" : "active")
                           << "\n";
    const testsupport::RunResult run = RunJourney(s, kDevice, journey);
    EXPECT_EQ(run.code, 0) << run.output;
  }
}

}  // namespace

namespace {

// Counts the places where part begins. The search goes on one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa". An empty part would match at every
// position and once more at the end.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The lobby's journey: one login per run of the app, a second one after the pause.
TEST(ServerJourney, TheLobbyLogsInOncePerRunOfTheApp) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  // The account has to exist before the runner starts, so that its logins have something to log in
  // to.
  ASSERT_EQ(s.Post("mp_sign", online::RegistrationForm(kDevice, "Ana", "ana@example.com")), "registered");
  testsupport::TempDir data;
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port());
  setenv("MMA_SETTING_GameServerUrl", url.c_str(), 1);
  setenv("MMA_SETTING_DeviceIdOverride", kDevice.c_str(), 1);
  const testsupport::RunResult run = testsupport::RunRunner(
      "--journey " + std::string(MMA_SOURCE_DIR) + "/tests/journeys/lobby_run.txt --scene Multiplayer --seed 1 --data-dir " +
      data.path().string());
  unsetenv("MMA_SETTING_GameServerUrl");
  unsetenv("MMA_SETTING_DeviceIdOverride");
  ASSERT_EQ(run.code, 0) << run.output;
  // The registration above goes to mp_sign as well and is in the same log, so 3 lines are
  // expected; a fourth would mean an extra login.
  EXPECT_EQ(Count(s.Log(), "mp_sign device"), 1 + 2) << "the registration, then two logins\n" << s.Log();
}

}  // namespace
