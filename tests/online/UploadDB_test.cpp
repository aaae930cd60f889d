/*
 * Checks how progress is backed up to the server and restored from it, using a loopback server
 * with scripted replies. The fixture lays down local progress, Scene puts a new sync component
 * into a named scene, and Run and Settle move game time and replies forward together. Tests then
 * compare the order of the requests with the preferences, save files and messages left behind. Two
 * preferences steer much of this: _ChangedData marks progress that still has to be uploaded, and
 * _ProgressSynced tells whether this device has synced before. The last tests use the same setup
 * for the developer mode request.
 */
#include "online/UploadDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/BackupFormat.h"
#include "online/BackupStores.h"
#include "online/LogPanel.h"
#include "online/SaveToDB.h"
#include "online/UpdateDatabase.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "shell/QuillonDebugConsole.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kDevice = "feedc0de12345678";
constexpr const char* kGet = "/boxing/get.php";
constexpr const char* kUpload = "/boxing/upload.php";
constexpr float kFrame = 1.0f / 60.0f;

// Returns the first field of that name. A field that was not sent gives empty text, the same as
// one sent empty.
std::string Field(const testsupport::RecordedRequest& r, const std::string& name) {
  for (const auto& [k, v] : r.fields)
    if (k == name) return v;
  return {};
}

// A copy in the older layout: one fighter, one move level, the counters after the tattoos.
std::string CopyJson(const std::string& gameProgress, const std::string& fighters, const std::string& others) {
  // Writes the text as a JSON string with its escapes. The result brings its own quotes, which is
  // why none are added around it below.
  const auto q = [](const std::string& s) { return eng::Json(s).dump(); };
  return "[{\"DeviceID\":\"" + std::string(kDevice) + "\",\"GameProgress\":" + q(gameProgress) +
         ",\"Fighters\":" + q(fighters) + ",\"Others\":" + q(others) + "}]";
}

// Builds a fighter as a name followed by 35 values and a style. Tests recognise the values after a
// restore: the first is Restored1 and comes back as the shown name, and the 29th is 7 and comes
// back as the career stage.
std::string OldRecord(const std::string& name) {
  std::string out = "_FIGHTER/" + name + "/";
  for (int i = 1; i < 36; ++i) {
    // A decimal comma, which a restore has to read as 0.5. The single positions 14, 32 and 29 are
    // tested before the open range from 25 on, which would otherwise take two of them.
    if (i >= 15 && i <= 24) out += "0,5/";
    else if (i == 14 || i == 32) out += "STANDARD/";
    else if (i == 29) out += "7/";
    else if (i >= 25) out += "3/";
    else out += "Restored" + std::to_string(i) + "/";
  }
  return out + "_STYLES-KICKBOXING-STANDARD/";
}

// Empty lists of owned things come first, then pairs of name and value. The text ends with a
// slash, so a test can append a further pair such as isUpdateDB/5/.
const std::string kCopyProgress = "_SKINS/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/Gold/900/Silver/40/Experience/77/";

class SyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    // The scenes are registered with builders that create nothing, so a loaded scene holds just
    // what the test puts there.
    for (const char* s : {"MainMenu", "Career", "Multiplayer", "Store"}) eng::World::RegisterScene(s, [](eng::World&) {});
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", kDevice);
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    // The listener writes into this fixture, so it has to be removed again before the fixture goes
    // away.
    logId = eng::Log::AddListener([this](const eng::LogLine& l) { logs.push_back(l.text); });
    // Local progress: one fighter with a record, a move level, some gold, synced before.
    eng::SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=My_LW_Fighter", std::string("My_LW_Fighter"));
    eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Name", std::string("My_LW_Fighter"));
    eng::SaveFiles::Save("My_LW_Fighter.txt?tag=ShownName", std::string("Local"));
    eng::SaveFiles::Save("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Clinch", 2);
    eng::Prefs::SetInt("Gold", 1234);
    // Makes the device one that has synced before. The test of a first sync deletes this key
    // again.
    eng::Prefs::SetInt("_ProgressSynced", 1);
    world = std::make_unique<eng::World>(1);
  }
  void TearDown() override {
    eng::Log::RemoveListener(logId);
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }

  // Loads the scene and points sync and panel at new components. Pointers kept from an earlier
  // call belong to the scene before it and must not be used any more.
  UploadDB* Scene(const std::string& name) {
    world->LoadSceneNow(name);
    auto* o = world->CreateObject("Sync");
    sync = o->AddComponent<UploadDB>();
    panel = o->AddComponent<LogPanel>();
    panel->logPanel = world->CreateObject("Panel");
    panel->logPanel->AddComponent<eng::Button>();
    panel->logPanel->SetActive(false);
    sync->logPanel = panel;
    // The step lets Start run before a test asks for a sync.
    world->Step(kFrame);  // Start
    return sync;
  }

  // Game time stands still while a request is in flight (up to `settleMs` of real time), so a
  // one-look wait sees every reply the server sends at once and misses the late ones.
  void Run(float seconds, int settleMs = 2000) {
    for (float t = 0; t < seconds; t += kFrame) {
      // The limit holds for each frame and not for the whole run: a reply that takes longer lets
      // one frame pass and is waited for again in the next.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(settleMs);
      while (eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
        eng::Http::Update();
        std::this_thread::sleep_for(1ms);
      }
      world->Step(kFrame);
    }
  }
  // Runs until the chain is over.
  // Runs until the chain is over or has left the scene (the sync is gone with it then).
  void Settle(float maxSeconds = 40) {
    // A changed count means that the scene was left and the sync component went with it. The loop
    // therefore compares the counts before it calls sync->syncing(). It also runs for at least a
    // second, because a chain sends its first request only after a delay.
    const long loads = world->sceneLoads();
    for (float t = 0; t < maxSeconds && world->sceneLoads() == loads && (sync->syncing() || t < 1.0f); t += 0.25f) {
      Run(0.25f);
    }
  }

  // Lists the request paths in the order the server recorded them, so a comparison also catches a
  // request too many.
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& r : server.Requests()) out.push_back(r.path);
    return out;
  }
  bool Logged(const std::string& part) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  testsupport::LoopbackServer server;
  std::unique_ptr<eng::World> world;
  UploadDB* sync = nullptr;
  LogPanel* panel = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(SyncTest, UploadsAreAskedForOnlyInTheScenesThatSync) {
  // The Career scene does not sync. The request made there must send nothing and leave only the
  // mark that something changed.
  Scene("Career");
  auto* forward = world->CreateObject("Forward")->AddComponent<UpdateDatabase>();
  forward->udb = sync;
  forward->UpdateToDatabase();
  // Two seconds are well beyond the half second an accepted request waits, so an empty request
  // list means that it was refused and not just delayed.
  Run(2);
  EXPECT_FALSE(eng::Prefs::HasKey("isUpdateDB"));
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 1);  // kept for the next scene that syncs

  // A save-then-load there loads at once, the change still pending.
  auto* leave = world->CreateObject("Leave")->AddComponent<SaveToDB>();
  leave->udb = sync;
  leave->SaveThenLoadScene("MainMenu");
  Run(kFrame * 2);
  EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 1);

  // The answer that there is no copy lets the upload go ahead. The order checked below shows that
  // the server is asked for a copy before the upload.
  server.Reply(kGet, 200, "User does not exists");
  server.Reply(kUpload, 200, "uploaded");
  Scene("MainMenu")->UpdateDB();
  EXPECT_EQ(eng::Prefs::GetInt("isUpdateDB"), 1);
  Run(0.4f);
  EXPECT_TRUE(server.Requests().empty());  // half a second later
  Settle();
  ASSERT_EQ(Paths(), (std::vector<std::string>{kGet, kUpload}));
  const auto upload = server.Requests()[1];
  EXPECT_EQ(Field(upload, "DeviceID"), kDevice);
  const std::string gp = Field(upload, "GameProgress");
  // Finding the text at position 0 means that the progress starts with it. An upload carries the
  // _V2 mark, which the older layout built by CopyJson does not have.
  EXPECT_EQ(gp.rfind("_V2/_SKINS/", 0), 0u);
  EXPECT_NE(gp.find("/_END/CurrentGameVersion/"), std::string::npos);
  EXPECT_NE(gp.find("/Gold/1234/"), std::string::npos);
  EXPECT_NE(Field(upload, "Fighters").find("_FIGHTER/My_LW_Fighter/Local/"), std::string::npos);
  // The move is saved under ALL_MY_MOVESMy_LW_Fighter.txt, and the upload names it without that
  // prefix.
  EXPECT_EQ(Field(upload, "Others"), "My_LW_Fighter.txt?tag=Clinch/2/");
  // What was sent must also pass the backup check, where an empty result means there is nothing to
  // object to.
  EXPECT_TRUE(online::backup::CheckBackup(gp, Field(upload, "Fighters"), Field(upload, "Others")).empty());
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 0);
  EXPECT_FALSE(Logged("Gold/1234"));  // sizes are logged, never the copy
}

TEST_F(SyncTest, AFailedUploadKeepsTheChangePendingAndStillLeavesTheScene) {
  struct Case {
    const char* what;
    testsupport::ScriptedReply reply;
  };
  // The dropped reply has the right body, so the lost connection alone makes it a failure. The
  // last case is the reverse: it arrives with no error, but its text is not the success answer.
  const std::vector<Case> cases = {
      {"server error", {.status = 500, .body = "oops"}},
      {"dropped", {.body = "uploaded", .drop = true}},
      {"not the success answer", {.body = "missing field"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    server.Reply(kGet, 200, "User does not exists");
    server.Reply(kUpload, k.reply);
    // Set again in each round, together with a new Store scene, because the round before ended in
    // the main menu.
    eng::Prefs::SetInt("_ChangedData", 1);
    Scene("Store");
    auto* leave = world->CreateObject("Leave")->AddComponent<SaveToDB>();
    leave->udb = sync;
    leave->SaveThenLoadScene("MainMenu");
    EXPECT_EQ(world->ActiveSceneName(), "Store");  // waits for the upload
    Settle();
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 1);
  }
}

TEST_F(SyncTest, ARestoreWritesTheWholeCopyAndKeepsWhatIsOwnedLocally) {
  // This fighter exists on the device alone. The restore must add to the list of fighters and not
  // replace it.
  eng::SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=My_MW_Fighter", std::string("My_MW_Fighter"));
  // Two entries are planted that a restore must not take over: the isUpdateDB preference, and a
  // fighter record under the name of the fighter list. The log has to count both as skipped.
  server.Reply(kGet, 200,
               CopyJson(kCopyProgress + "isUpdateDB/5/", OldRecord("My_LW_Fighter") + OldRecord("ALL_MY_FIGHTERS"),
                        "My_LW_Fighter.txt?tag=Combo 01/4/"));
  Scene("MainMenu")->UpdateDB_MainMenu();
  Settle();
  EXPECT_EQ(Paths(), std::vector<std::string>{kGet});
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 900);
  EXPECT_EQ(eng::Prefs::GetInt("Experience"), 77);
  EXPECT_EQ(eng::Prefs::GetInt("isUpdateDB"), 0);  // not taken from the copy
  EXPECT_EQ(eng::SaveFiles::LoadString("My_LW_Fighter.txt?tag=ShownName"), "Restored1");
  EXPECT_FLOAT_EQ(eng::SaveFiles::LoadFloat("My_LW_Fighter.txt?tag=Speed"), 0.5f);
  // One record is spread over several files: the career stage goes to a file of its own beside the
  // fighter's.
  EXPECT_EQ(eng::SaveFiles::LoadInt("My_LW_FighterCareer.txt?tag=CareerStage"), 7);
  // The style part at the end of the record comes back as a coach entry under the name of the
  // style.
  EXPECT_TRUE(eng::SaveFiles::Exists("ALL_MY_COACHESMy_LW_Fighter.txt?tag=KICKBOXING"));
  EXPECT_EQ(eng::SaveFiles::LoadInt("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Clinch"), 2);  // local, kept
  EXPECT_EQ(eng::SaveFiles::LoadInt("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Combo 01"), 4);
  EXPECT_TRUE(eng::SaveFiles::Exists("ALL_MY_FIGHTERS.txt?tag=My_MW_Fighter"));
  EXPECT_FALSE(eng::SaveFiles::Exists("ALL_MY_FIGHTERS.txt.txt?tag=Name"));
  EXPECT_EQ(eng::Prefs::GetInt("FirstTimeOnline"), 1);
  EXPECT_TRUE(Logged("skipped 2 entries"));
}

TEST_F(SyncTest, ARestoredStartGloveStaysAStartGloveAndTheNextCopyListsItOnce) {
  // "Team Red" is a start glove (listed once for the start), "Gloves Black" a bought one.
  server.Reply(kGet, 200,
               CopyJson("_SKINS/_CLOTHES/Team Red/Gloves Black/_SHORTS/_HAIRS/_TATTOOS/Gold/5/",
                        OldRecord("My_LW_Fighter"), ""));
  Scene("MainMenu")->UpdateDB_MainMenu();
  Settle();
  EXPECT_FALSE(eng::SaveFiles::Exists("ALL_MY_GLOVES.txt?tag=Team Red"));
  EXPECT_EQ(eng::SaveFiles::LoadString("ALL_MY_GLOVES.txt?tag=Gloves Black"), "Gloves Black");
  // Makes the next copy from what the restore left in the stores, without a server, to see that
  // restoring and saving again does not double the start glove.
  const std::string copy = online::backup::WriteGameProgress(backup_stores::TakeSnapshot({}), false);
  // The gloves stand between these two headings, so the search below is limited to that stretch of
  // the copy.
  const size_t from = copy.find("_CLOTHES/"), to = copy.find("_SHORTS/");
  const std::string gloves = copy.substr(from, to - from);
  EXPECT_EQ(gloves.find("Team Red/Team Red"), std::string::npos) << gloves;
  EXPECT_NE(gloves.find("Gloves Black/"), std::string::npos) << gloves;
}

TEST_F(SyncTest, FaultsOnTheWayToARestoreWriteNothing) {
  struct Case {
    const char* what;
    testsupport::ScriptedReply get;
    bool pendingUploadFails = false;
    bool message = false;
  };
  // A copy that would restore cleanly and set the gold to 900. Where a case below uses it, the
  // status, the drop, the delay or the failing upload is the one thing that stops the restore.
  const std::string good = CopyJson(kCopyProgress, OldRecord("My_LW_Fighter"), "");
  // The message flag tells whether the player must see the panel at the end. The hostile copy is
  // well formed but holds a negative amount, a name with a path in it and a negative move level;
  // its entries are passed over without a message.
  const std::vector<Case> cases = {
      {"malformed reply", {.body = "[{\"DeviceID\":"}},
      {"server error", {.status = 500, .body = good}, false, true},
      {"dropped", {.body = good, .drop = true}, false, true},
      {"late every time", {.body = good, .delayMs = 2500}},
      {"a copy that does not read whole", {.body = CopyJson(kCopyProgress, "_FIGHTER/My_LW_Fighter/x/", "")}, false, true},
      {"hostile copy",
       {.body = CopyJson("_SKINS/_TATTOOS/Gold/-5/isUpdateDB/1/", OldRecord("../My_LW_Fighter") + OldRecord("ALL_MY_FIGHTERS"),
                         "My_LW_Fighter.txt?tag=Clinch/-3/")}},
      {"pending progress that cannot be uploaded first", {.body = good}, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    server.Reply(kGet, k.get);
    // Matters for the last case alone, where pending progress has to go up before the copy may be
    // fetched.
    server.Reply(kUpload, 500, "");
    eng::Prefs::SetInt("Gold", 1234);
    eng::Prefs::SetInt("_ChangedData", k.pendingUploadFails ? 1 : 0);
    Scene("MainMenu")->timer = 9;  // one repeat left for the late replies
    sync->UpdateDB_MainMenu();
    // Runs a fixed 12 seconds so that repeats have time to happen. In the late case a frame waits
    // just 20 ms, so a reply held back for 2500 ms takes about 125 frames, or two seconds of game
    // time, and misses the look.
    for (float t = 0; t < 12; t += 0.25f) Run(0.25f, k.get.delayMs > 0 ? 20 : 2000);
    EXPECT_FALSE(sync->syncing());
    // The checks cover gold, a fighter's name and a move level, so a restore that stopped halfway
    // would show as well as a complete one.
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1234);
    EXPECT_EQ(eng::SaveFiles::LoadString("My_LW_Fighter.txt?tag=ShownName"), "Local");
    EXPECT_EQ(eng::SaveFiles::LoadInt("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Clinch"), 2);
    EXPECT_FALSE(eng::SaveFiles::Exists("ALL_MY_FIGHTERS.txt.txt"));
    EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), k.pendingUploadFails ? 1 : 0);
    EXPECT_EQ(panel->shown(), k.message);
    if (k.message) EXPECT_TRUE(panel->closeable());
    eng::Http::Shutdown();
  }
}

TEST_F(SyncTest, PendingProgressIsUploadedBeforeARestore) {
  // The upload comes first because the restore would overwrite the pending progress on the device.
  // The scripted copy stays the same after the upload, so gold ends at 900.
  server.Reply(kUpload, 200, "uploaded");
  server.Reply(kGet, 200, CopyJson(kCopyProgress, OldRecord("My_LW_Fighter"), ""));
  eng::Prefs::SetInt("_ChangedData", 1);
  Scene("Multiplayer")->UpdateDB_Multiplayer();
  Settle();
  EXPECT_EQ(Paths(), (std::vector<std::string>{kUpload, kGet}));
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 0);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 900);
}

TEST_F(SyncTest, AFirstSyncRestoresAnExistingCopyBeforeItsFirstUpload) {
  // Without this key the device counts as never synced, so a plain upload request must first look
  // for an existing copy.
  eng::Prefs::DeleteKey("_ProgressSynced");
  server.Reply(kGet, 200, CopyJson(kCopyProgress, OldRecord("My_LW_Fighter"), "My_LW_Fighter.txt?tag=Combo 01/4/"));
  server.Reply(kUpload, 200, "uploaded");
  Scene("MainMenu")->UpdateDB();
  Settle();
  ASSERT_EQ(Paths(), (std::vector<std::string>{kGet, kUpload}));
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 900);
  const auto upload = server.Requests()[1];
  // The uploaded gold is the restored 900 and not the local 1234, which shows that the upload was
  // put together after the restore had been written.
  EXPECT_NE(Field(upload, "GameProgress").find("/Gold/900/"), std::string::npos);
  EXPECT_NE(Field(upload, "Others").find("Clinch/2/"), std::string::npos);  // local and restored together
  EXPECT_EQ(eng::Prefs::GetInt("_ProgressSynced"), 1);
}

TEST_F(SyncTest, ARestoreWithoutACopyCreatesOne) {
  server.Reply(kGet, 200, "User does not exists");
  server.Reply(kUpload, 200, "uploaded");
  // Answers the first upload with an error, after which the standing reply takes over. The second
  // upload in the list of paths is the repeat.
  server.ReplyOnce(kUpload, {.status = 500});
  Scene("MainMenu")->UpdateDB_MainMenu();
  Settle();
  EXPECT_EQ(Paths(), (std::vector<std::string>{kGet, kUpload, kUpload}));
  EXPECT_EQ(sync->databaseDebug, "Creating new data...");
  // With no copy to restore, the local gold stays as it was.
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1234);
}

TEST_F(SyncTest, ARequestDuringAChainRunsAfterIt) {
  server.Reply(kGet, {.body = "User does not exists", .delayMs = 300});
  server.Reply(kUpload, 200, "uploaded");
  Scene("MainMenu")->UpdateDB();
  // Goes just past the half second before the first request, so the two calls that follow meet a
  // chain that is already running.
  Run(0.55f);
  sync->UpdateDB_MainMenu();  // would turn the running upload into a restore
  sync->UpdateDB();
  Settle(60);
  // The upload (its strings were built after the second request, so it carries that change), then
  // the restore, where without a copy the first upload creates one. Never two requests at once.
  EXPECT_EQ(Paths(), (std::vector<std::string>{kGet, kUpload, kGet, kUpload}));
  EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), 0);
}

// Only the whole number 1 from the server starts developer mode with its console.
TEST_F(SyncTest, TheServersDeveloperModeStartsTheConsole) {
  // The last row has the right body with an error status, so the body alone must not be enough to
  // open the console.
  const struct {
    int status;
    const char* body;
    bool console;
  } cases[] = {{200, "1", true}, {200, "0", false}, {200, "yes", false}, {500, "1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server.Reply("/boxing/mp_developer.php", c.status, c.body);
    Scene("MainMenu")->CheckIfDev();
    Run(0.5f);
    EXPECT_EQ(Field(server.Requests().back(), "boxing_device_id"), kDevice);
    EXPECT_EQ(world->Find(QuillonDebugConsole::kObjectName) != nullptr, c.console);
    // The panel opens and stays closed together with the console.
    EXPECT_EQ(panel->logPanel->activeSelf(), c.console);
    // The console outlives scene loads: gone before the next case.
    if (eng::GameObject* console = world->Find(QuillonDebugConsole::kObjectName)) world->Destroy(console);
    world->Step(kFrame);
  }
}

// Developer mode opens the console for the device; analytics stay as the player's switch left them.
TEST_F(SyncTest, DeveloperModeLeavesAnalyticsToThePlayer) {
  server.Reply("/boxing/mp_developer.php", 200, "1");
  // Both positions of the switch are tried, since a developer mode that forced one fixed setting
  // would agree with one of them by chance.
  for (const int choice : {0, 1}) {
    SCOPED_TRACE(choice);
    eng::Prefs::SetInt(eng::Analytics::kCollectionKey, choice);
    Scene("MainMenu")->CheckIfDev();
    Run(1.0f);
    EXPECT_TRUE(Logged("Dev Mode Enabled!"));
    EXPECT_EQ(eng::Analytics::CollectionEnabled(), choice == 1);
  }
}

}  // namespace
