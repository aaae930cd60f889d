// The lobby's login against a scripted server, in the lobby scene: once per run of the app, the
// server's totals into texts and stores, and every kind of bad reply ending closeable with
// nothing written.
#include "online/MultiplayerOnlineStats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "online/LogPanel.h"
#include "online/MPCONF.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "support/LoopbackServer.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;
using namespace std::chrono_literals;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kSign = "/boxing/mp_sign.php";
constexpr const char* kDevice = "feedc0de12345678";

// A login reply is two JSON arrays back to back, rank first and user second, so the whole text is
// not one JSON document. Passing "{...}" gives [{"rank":"12"}][{...}], and passing an empty string
// gives an empty user list.
std::string LoginReply(const std::string& user) { return R"([{"rank":"12"}])" "[" + user + "]"; }
// The belts come as a string and the other totals as numbers, so the client has to read both
// forms. Three wins and one loss give the 4 matches and 75.00% expected below.
const std::string kAna = LoginReply(
    R"({"id":4711,"boxing_device_id":"feedc0de12345678","username":"Ana","email":"ana@example.com",)"
    R"("belts_won":"2","total_wins":3,"total_lost":1,"total_mxp":640})");

class LobbyLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    for (const char* s : {"EmptyScene", "MainMenu"}) eng::World::RegisterScene(s, [](eng::World&) {});
    // Both overrides must be in place before a scene opens, so that the login goes to the loopback
    // server with a known device id.
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", kDevice);
    Prefs::DeleteAll();
    SaveFiles::DeleteAll();
    Prefs::SetString("!MP_USERNAME", "Ana");
    // Deliberately above the 640 of the reply: 640 afterwards proves the server's value was taken,
    // and 9000 proves nothing was written.
    Prefs::SetInt("Experience", 9000);
    SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
  }
  void TearDown() override {
    // Overrides and requests live outside the fixture's world, so they are ended here and cannot
    // reach the next test.
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }
  void Open() {
    // A failed ASSERT in this helper leaves only Open, not the calling test.
    ASSERT_TRUE(world.LoadSceneNow("Multiplayer"));
    Run(0.05f);
  }
  // Game time waits for replies in flight, as the runner does.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      const auto until = std::chrono::steady_clock::now() + 3s;
      // Replies are pumped before each frame until none is pending or 3 s of real time have
      // passed. A slow reply therefore costs no game time, and the waits in the tests count frames
      // rather than network speed.
      while (eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
        eng::Http::Update();
        std::this_thread::sleep_for(1ms);
      }
      world.Step(kFrame);
    }
  }
  // The lookup is not checked for null, so the lobby scene has to be open first.
  std::string Text(const std::string& name) { return world.Find("Multiplayer/Canvas/StatsPanel/" + name)->GetComponent<eng::Text>()->text; }
  LogPanel* Panel() { return world.Find("Multiplayer/Canvas/LogPanel")->GetComponent<LogPanel>(); }

  testsupport::LoopbackServer server;
  eng::World world{1};
};

TEST_F(LobbyLogin, WritesTheServersTotalsIntoTextsPrefsAndTheOnlineRecord) {
  server.Reply(kSign, 200, kAna);
  // The login updates this record only if it already exists, so it is saved before the lobby
  // opens.
  SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=Name", "My_Multiplayer_Fighter");
  Open();
  // A few frames after opening, the login still shows as running and the player cannot dismiss it.
  EXPECT_EQ(Panel()->message(), "Syncing data...");
  EXPECT_FALSE(Panel()->closeable());
  Run(1.5f);
  ASSERT_EQ(server.RequestCount(), 1u);
  // The whole ordered list is compared, so an extra, missing or reordered field fails as well.
  EXPECT_EQ(server.Requests()[0].fields,
            (std::vector<std::pair<std::string, std::string>>{{"boxing_device_id", kDevice}, {"login", "login"}}));
  EXPECT_EQ(Text("Username"), "Ana");
  EXPECT_EQ(Text("GlobalRank"), "12");
  EXPECT_EQ(Text("TotalXP"), "640");
  EXPECT_EQ(Text("MatchesTotal"), "4");
  EXPECT_EQ(Text("MatchesWon"), "3");
  EXPECT_EQ(Text("MatchesLost"), "1");
  EXPECT_EQ(Text("WinPct"), "75.00%");
  EXPECT_EQ(Prefs::GetInt("!MP_USERID"), 4711);
  EXPECT_EQ(Prefs::GetInt("!MP_Connected"), 1);
  EXPECT_EQ(Prefs::GetInt("Experience"), 640) << "the server's value even below the local one";
  EXPECT_EQ(Prefs::GetInt("Multiplayer_WonBelts"), 2);
  EXPECT_EQ(world.Find("Multiplayer/Canvas/MultiplayerStatsPanel/WonBeltsText")->GetComponent<eng::Text>()->text, "2");
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=Multiplayer_Wins"), 3);
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=Multiplayer_Loses"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=Multiplayer_TotalFights"), 4);
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=Experience"), 640);
  // SetUp stored "Career", so this value can only come from the visit to the lobby.
  EXPECT_EQ(SaveFiles::LoadString("Current_GameMode.txt?tag=Name"), "Multiplayer");
  // After a success the panel goes away by itself, with no press of its button.
  Run(1.2f);
  EXPECT_FALSE(Panel()->shown());
}

TEST_F(LobbyLogin, WithoutTheOnlineRecordOnlyTheStoresOfPreferencesChange) {
  server.Reply(kSign, 200, kAna);
  Open();
  Run(1.5f);
  EXPECT_EQ(Prefs::GetInt("!MP_USERID"), 4711);
  // The login fills an existing record but must not create one.
  EXPECT_FALSE(SaveFiles::Exists("My_Multiplayer_Fighter.txt"));
}

TEST_F(LobbyLogin, LogsInOncePerRunAndWelcomesBackOnce) {
  server.Reply(kSign, 200, kAna);
  Open();
  Run(2.5f);
  // The second opening sends nothing and greets the player, and the third further down sends
  // nothing and stays silent. The greeting is thus used up by one showing.
  Open();
  Run(1.5f);
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(Panel()->message(), "Welcome back, Ana!");
  EXPECT_TRUE(Panel()->closeable());
  EXPECT_EQ(Text("Username"), "Ana");
  Open();
  Run(1.5f);
  EXPECT_FALSE(Panel()->shown());

  // Each way a run ends makes the next opening log in again.
  for (const char* how : {"pause", "unfocus", "quit"}) {
    SCOPED_TRACE(how);
    // The server keeps counting over the whole test, so each pass compares against the count at
    // its start.
    const size_t before = server.RequestCount();
    if (std::string(how) == "pause") world.SendApplicationPause(true);
    if (std::string(how) == "unfocus") world.SendApplicationFocus(false);
    if (std::string(how) == "quit") world.SendApplicationQuit();
    // The mark is cleared by the event itself, before the lobby is opened again.
    EXPECT_EQ(Prefs::GetInt("!MP_Connected"), 0);
    // Resume and focus are both sent whichever event came before, so that no pass leaves the world
    // paused or unfocused for the next opening.
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    Open();
    Run(2.5f);
    EXPECT_EQ(server.RequestCount(), before + 1);
    // This further opening shows that the new run has its own greeting to give.
    Open();
    Run(0.5f);
    EXPECT_EQ(Panel()->message(), "Welcome back, Ana!");
  }
}

TEST_F(LobbyLogin, MarksLeftByARunThatEndedWithoutAQuitStillLogIn) {
  server.Reply(kSign, 200, kAna);
  // Both marks are stored as if a login had happened. The single request below shows that stored
  // marks alone do not hold back the login.
  Prefs::SetInt("!MP_Connected", 1);
  Prefs::SetInt("!MP_WelcomeBack", 1);
  Open();
  Run(1.5f);
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(Prefs::GetInt("!MP_Connected"), 1);
}

TEST_F(LobbyLogin, NoAccountShowsTheRegistrationPanelAndSendsNothing) {
  // SetUp stores a name, and removing it is what makes the lobby treat the player as having no
  // account.
  Prefs::DeleteKey("!MP_USERNAME");
  Open();
  Run(1.5f);
  EXPECT_TRUE(world.Find("Multiplayer/Canvas/AccountPanel"));
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(LobbyLogin, TheFirstVisitsGiftIntroAndStageRefreshHappenOnce) {
  server.Reply(kSign, 200, kAna);
  Prefs::SetInt("MultiplayerAbillityPoints", 5);
  SaveFiles::Save("Multiplayer_Unlocked_Stages.txt?tag=1", "Tile1");
  Open();
  EXPECT_TRUE(world.Find("Multiplayer/Canvas/FirstTimeMP"));
  // The first visit adds 100 points to the 5 stored. The second visit must leave 105, not make it
  // 205.
  EXPECT_EQ(Prefs::GetInt("MultiplayerAbillityPoints"), 105);
  Run(1.5f);
  // The first login removes the old unlock file and records that in !MP_RefreshStages. Without
  // that mark a later login would delete tiles earned since.
  EXPECT_FALSE(SaveFiles::Exists("Multiplayer_Unlocked_Stages.txt"));
  EXPECT_EQ(Prefs::GetInt("!MP_RefreshStages"), 1);

  // A tile unlocked after that first login stays through later logins.
  SaveFiles::Save("Multiplayer_Unlocked_Stages.txt?tag=2", "Tile2");
  // Ending the run makes the next opening log in again, which is needed to show that a second
  // login keeps the file.
  MPCONF::EndRun();
  Open();
  EXPECT_FALSE(world.Find("Multiplayer/Canvas/FirstTimeMP"));
  Run(1.5f);
  EXPECT_EQ(server.RequestCount(), 2u);
  EXPECT_EQ(Prefs::GetInt("MultiplayerAbillityPoints"), 105);
  EXPECT_TRUE(SaveFiles::Exists("Multiplayer_Unlocked_Stages.txt?tag=2"));
}

// Every bad reply: a closeable message that offers the sync button, and nothing written.
TEST_F(LobbyLogin, BadRepliesEndCloseableAndWriteNothing) {
  const auto user = [](const std::string& fields) { return LoginReply("{" + fields + "}"); };
  // Valid id and totals without a name or belts, so that a case can add those two with a single
  // bad value and fail for that reason alone.
  const std::string good = R"("id":5,"total_wins":3,"total_lost":1,"total_mxp":640)";
  struct Case {
    const char* what;
    testsupport::ScriptedReply reply;
    std::string message;
  };
  const std::string notReached = MultiplayerOnlineStats::kNotReached;
  // The dropped and late cases carry the valid reply, so only its delivery is at fault. In the
  // cases with bad values one unacceptable field, such as a total of -3, must reject the whole
  // user, including the fields that are fine.
  const Case cases[] = {
      {"empty", {200, ""}, notReached},
      {"malformed", {200, "[{\"rank\":\"1\"}][{\"id\":5,"}, notReached},
      {"one piece", {200, "[{\"rank\":\"1\"}]"}, notReached},
      {"empty user list", {200, "[{\"rank\":\"1\"}][]"}, notReached},
      {"server error", {500, "oops"}, notReached},
      {"dropped", {.status = 200, .body = kAna, .drop = true}, notReached},
      {"late", {.status = 200, .body = kAna, .delayMs = 3000}, notReached},
      {"no account", {200, "device cant be empty"}, MultiplayerOnlineStats::kNoAccount},
      {"name with markup", {200, user(R"("username":"<b>Ana</b>","belts_won":"1",)" + good)}, notReached},
      {"negative total", {200, user(R"("username":"Ana","belts_won":"1","id":5,"total_wins":-3,"total_lost":1,"total_mxp":6)")}, notReached},
      {"absurd experience", {200, user(R"("username":"Ana","belts_won":"1","id":5,"total_wins":3,"total_lost":1,"total_mxp":2000000000)")}, notReached},
      {"belts not whole", {200, user(R"("username":"Ana","belts_won":"2.5",)" + good)}, notReached},
      {"belts signed", {200, user(R"("username":"Ana","belts_won":"-1",)" + good)}, notReached},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one world, and ending the run makes each opening try the login afresh.
    MPCONF::EndRun();
    Prefs::SetInt("Experience", 9000);
    server.Reply(kSign, c.reply);
    Open();
    if (std::string(c.what) == "late") {
      // Run would hold the game clock while the reply is pending. Stepping directly lets 660
      // frames, 11 s of game time, pass without that wait.
      for (int f = 0; f < 11 * 60; ++f) world.Step(kFrame);  // game time outruns the 4 s reply
    } else {
      Run(2.0f);
    }
    EXPECT_EQ(Panel()->message(), c.message);
    EXPECT_TRUE(Panel()->closeable());
    EXPECT_TRUE(Panel()->shown());
    // The stores are cleared only in SetUp, so a key written by any earlier case would show up
    // here too.
    EXPECT_FALSE(Prefs::HasKey("!MP_USERID"));
    EXPECT_EQ(Prefs::GetInt("!MP_Connected"), 0);
    EXPECT_EQ(Prefs::GetInt("Experience"), 9000);
    EXPECT_FALSE(Prefs::HasKey("Multiplayer_WonBelts"));
    EXPECT_EQ(Text("Username"), "-");
  }
}

TEST_F(LobbyLogin, ReSyncTriesAgainAfterAFailure) {
  server.Reply(kSign, 500, "");
  Open();
  Run(2.0f);
  ASSERT_EQ(Panel()->message(), MultiplayerOnlineStats::kNotReached);
  // The new script replaces the failing one for the same path before the button is pressed.
  server.Reply(kSign, 200, kAna);
  ASSERT_TRUE(eng::Widgets::Press(world, "Multiplayer/Canvas/StatsPanel/SyncBtn"));
  // The press alone puts up a message that cannot be closed, before any frame runs.
  EXPECT_FALSE(Panel()->closeable());
  Run(1.5f);
  EXPECT_EQ(Prefs::GetInt("!MP_Connected"), 1);
  EXPECT_EQ(Text("Username"), "Ana");
}

TEST(WinRateText, TwoDecimalsOrADash) {
  struct Case {
    int w, l;
    const char* text;
  };
  // Two wins in three fights are 66.666...%, shown as 66.67%. No fights at all gives the dash,
  // while five losses are a real rate of 0.00%.
  for (const Case c : {Case{3, 1, "75.00%"}, Case{0, 0, "-"}, Case{2, 1, "66.67%"}, Case{0, 5, "0.00%"},
                       Case{7, 0, "100.00%"}}) {
    EXPECT_EQ(WinRateText(c.w, c.l), c.text) << c.w << " " << c.l;
  }
}

}  // namespace
