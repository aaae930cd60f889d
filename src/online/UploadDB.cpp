/*
 * Keeps the player's progress and the server's copy in step, in both directions. Public calls go
 * through Request, which lets one Chain coroutine run per component and queues what comes
 * meanwhile. Chain sends pending progress ahead of a restore, fetches the server copy, and then
 * uploads, restores or creates a copy according to the state FetchCopy gives. Two stored marks
 * steer this across scenes and restarts: one for unsent changes, one for an installation that has
 * synced before. Every exit of Chain must call Finish, or later requests stay queued for good.
 */
#include "online/UploadDB.h"

#include <array>
#include <string_view>

#include "fighters/GameKeys.h"
#include "online/AppVersion.h"
#include "online/BackupFormat.h"
#include "online/BackupStores.h"
#include "online/GameServer.h"
#include "online/LogPanel.h"
#include "online/ServerReplies.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/QuillonDebugConsole.h"

namespace backup = online::backup;
namespace pref = mma::keys::pref;
using eng::Prefs;

namespace {

// Seconds, used twice per round in FetchCopy: for the look at the reply and for the pause before
// the next post.
constexpr float kCopyLook = 1.5f;
constexpr int kMaxCopyRepeats = 10;
constexpr int kMaxFirstUploads = 10;
// Set to 1 by UpdateDB and cleared only after an accepted upload, so unsent progress survives a
// scene change or a restart.
constexpr const char* kPendingKey = pref::ChangedData;
// Becomes 1 after the first accepted upload or applied restore. Until then Chain treats the
// installation as new and takes the server copy in before it uploads.
constexpr const char* kSyncedKey = pref::ProgressSynced;
constexpr const char* kUnreadableCopy = "The progress saved on the server could not be read. Nothing was changed.";
constexpr const char* kUploadFailed = "Your progress could not be saved on the server. It will be sent again later.";

bool g_developerMode = false;
// Counts upload requests, so an upload clears the pending mark only when no request came after the
// strings it sent were built.
unsigned g_changeSerial = 0;

// A successful status is not enough: the trimmed text must be exactly "uploaded". "uploaded\n"
// counts, an error message sent with a good status does not.
bool ServerAccepted(const online::ServerReply& reply) {
  if (!reply.ok()) return false;
  std::string_view t = reply.text;
  const std::size_t first = t.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  t = t.substr(first, t.find_last_not_of(" \t\r\n") + 1 - first);
  return t == "uploaded";
}

std::string Sizes(const std::string& gp, const std::string& fi, const std::string& ot) {
  return std::to_string(gp.size()) + "/" + std::to_string(fi.size()) + "/" + std::to_string(ot.size()) + " bytes";
}

}  // namespace

// Whole names are compared, case included, so a renamed scene drops out and its changes are only
// marked as pending.
bool UploadDB::SyncsIn(const std::string& sceneName) {
  static constexpr std::array<std::string_view, 9> kScenes = {
      "MainMenu", "MultiplayerCustomization", "Customization", "MMA_GameScene", "GoldShop", "Multiplayer", "Store",
      "Moves",    "MovesMultiplayer"};
  for (const std::string_view s : kScenes) {
    if (s == sceneName) return true;
  }
  return false;
}

bool UploadDB::DeveloperMode() { return g_developerMode; }

bool UploadDB::Pending() { return Prefs::GetInt(kPendingKey) != 0; }

void UploadDB::Start() {
  updateDB = Prefs::GetInt(pref::isUpdateDB);
  android_id = online::GameServer::Device();
  Prefs::SetString(backup::kVersionKey, std::string(online::AppVersion()));
  // A list set in the scene wins; the built-in one is used only when that is empty.
  if (PlayerPrefStrings.empty()) PlayerPrefStrings = backup_stores::PlayerPrefStrings();
}

void UploadDB::Status(const std::string& text) {
  databaseDebug = text;
  if (statusText) statusText->text = text;
}

void UploadDB::Icon(float r, float g, float b) {
  if (!debugIcon) return;
  if (auto* image = debugIcon->GetComponent<eng::Image>()) image->color = eng::Color{r, g, b, 1};
}

void UploadDB::Indicator(bool shown) {
  if (SyncGO) SyncGO->SetActive(shown);
}

void UploadDB::UpdateDB() {
  // The change is pending until an upload reaches the server, whatever this scene does with it.
  Prefs::SetInt(kPendingKey, 1);
  ++g_changeSerial;
  // Each sync builds the strings anew from empty texts (a post has its own copy of them).
  PlayerProgress.clear();
  FightersString.clear();
  MovesString.clear();
  if (debugIcon) debugIcon->SetActive(true);
  Icon(1, 1, 1);
  // In other scenes the request ends here, with the pending mark left for a later sync to act on.
  if (!SyncsIn(gameObject()->world().ActiveSceneName())) return;
  Prefs::SetInt(pref::isUpdateDB, 1);
  Request(Direction::Upload, 0.5f);
}

void UploadDB::UpdateDB_MainMenu() { RestoreIn("MainMenu", 0.3f); }
void UploadDB::UpdateDB_Multiplayer() { RestoreIn("Multiplayer", 0.5f); }

// The button for one scene does nothing in another, apart from clearing the fetched copy and
// resetting the icon.
void UploadDB::RestoreIn(std::string_view sceneName, float delay) {
  database_json.clear();
  Icon(1, 1, 1);
  if (gameObject()->world().ActiveSceneName() != sceneName) return;
  Prefs::SetInt(pref::isUpdateDB, 0);
  Request(Direction::Restore, delay);
}

// While a chain runs, a request is only remembered, once per direction, so five uploads asked for
// meanwhile become one. The delay is shared and the latest request sets it: a queued restore (0.3)
// followed by an upload (0.5) runs as a restore after 0.5 seconds.
void UploadDB::Request(Direction d, float delay) {
  if (running_) {
    (d == Direction::Upload ? queuedUpload_ : queuedRestore_) = true;
    queuedDelay_ = delay;
    return;
  }
  running_ = true;
  StartRoutine("Sync", Chain(d, delay));
}

void UploadDB::Finish() {
  // Must be cleared before Request is called below, which would otherwise queue the request again
  // instead of starting it.
  running_ = false;
  // A restore uploads pending progress first, so a queued upload rides along with it.
  if (queuedRestore_) {
    queuedRestore_ = queuedUpload_ = false;
    Request(Direction::Restore, queuedDelay_);
  } else if (queuedUpload_) {
    queuedUpload_ = false;
    Request(Direction::Upload, queuedDelay_);
  }
}

// All three strings come from one snapshot, so they describe the same moment.
void UploadDB::BuildStrings(bool withPairs) {
  const backup::Snapshot s = backup_stores::TakeSnapshot(PlayerPrefStrings);
  PlayerProgress = backup::WriteGameProgress(s, withPairs);
  FightersString = backup::WriteFighters(s);
  MovesString = backup::WriteOthers(s);
}

// Reports through `succeeded`, which is false from the start, so each early exit counts as a
// failure and leaves the pending mark alone.
eng::Routine UploadDB::Upload(bool& succeeded) {
  succeeded = false;
  // Taken before the strings are built. If UpdateDB raises the counter from 4 to 5 while the post
  // is under way, the comparison below fails and the mark stays for the newer change.
  const unsigned serial = g_changeSerial;
  BuildStrings(true);
  const std::string sizes = Sizes(PlayerProgress, FightersString, MovesString);
  for (const std::string* s : {&PlayerProgress, &FightersString, &MovesString}) {
    // One string over the bound stops the whole upload; sending the other two would leave a mixed
    // copy on the server.
    if (s->size() > backup::kMaxStringBytes) {
      online::LogWarning("Upload refused: a backup string is over its bound (" + sizes + ")");
      co_return;
    }
  }
  Indicator(true);
  Status("Uploading Data to server...");
  Icon(1, 1, 1);
  const online::ServerReply reply = co_await online::GameServer::Polled(online::GameServer::Post(
      online::endpoint::kUpload, online::UploadForm(android_id, PlayerProgress, FightersString, MovesString)));
  Indicator(false);
  succeeded = ServerAccepted(reply);
  if (succeeded) {
    if (serial == g_changeSerial) Prefs::SetInt(kPendingKey, 0);
    Prefs::SetInt(kSyncedKey, 1);
    online::LogInfo("Progress uploaded (" + sizes + ")");
  } else {
    online::LogWarning("Progress upload failed (status " + std::to_string(reply.status) + "); it stays pending");
  }
}

// state: 0 no answer, 1 no copy, 2 copy in database_json, 3 unreadable reply.
eng::Routine UploadDB::FetchCopy(int& state) {
  state = 0;
  // Each round sends a new post. From a timer of 0 that makes up to 11 posts, the first and 10
  // repeats, and then the state stays 0.
  while (true) {
    updateDB = Prefs::GetInt(pref::isUpdateDB);
    Indicator(true);
    const online::ServerReply reply = co_await online::GameServer::LookAfter(
        online::GameServer::Post(online::endpoint::kGet, online::GetForm(android_id)), kCopyLook);
    if (reply.arrived) {
      const online::Parsed<online::UserProgress> copy = online::ReadProgressCopy(reply);
      online::LogInfo("Server copy reply: status " + std::to_string(reply.status) + ", " +
                      std::to_string(reply.text.size()) + " bytes");
      // A record without a device identifier counts as no copy, just like the marker, so it is
      // never restored over local progress.
      if (copy.state == online::ReplyState::Marker || (copy.read() && copy.value.DeviceID.empty())) {
        state = 1;
      } else if (copy.read()) {
        database_json.assign(1, copy.value);
        state = 2;
      } else {
        if (!reply.failed) online::LogWarning("Server copy reply does not read as a copy; nothing is written");
        online::TellIfUnreachable(logPanel, reply);
        // A failed reply is "no answer", not "unreadable": Chain may upload over an unreadable
        // copy but does nothing without an answer.
        state = reply.failed ? 0 : 3;
      }
      co_return;
    }
    if (timer >= kMaxCopyRepeats) {
      Indicator(false);
      co_return;
    }
    ++timer;
    co_await eng::Wait::Seconds(kCopyLook);
  }
}

// Creates the copy when a restore finds none. The strings are built once, so all attempts send the
// same data, and the counter taken beside them tells whether a change came in between.
eng::Routine UploadDB::FirstUpload(bool& succeeded) {
  succeeded = false;
  const unsigned serial = g_changeSerial;
  BuildStrings(true);
  Icon(1, 1, 1);
  for (int attempt = 0; attempt < kMaxFirstUploads && !succeeded; ++attempt) {
    // 5 seconds before the first attempt, 2 before each of the other nine; the loop ends at the
    // first accepted one.
    co_await eng::Wait::Seconds(attempt == 0 ? 5.0f : 2.0f);
    Status("Creating new data...");
    const online::ServerReply reply = co_await online::GameServer::LookAfter(
        online::GameServer::Post(online::endpoint::kUpload,
                                 online::UploadForm(android_id, PlayerProgress, FightersString, MovesString)),
        8.0f);
    succeeded = ServerAccepted(reply);
    if (succeeded) {
      Icon(1, 1, 1);
    } else {
      Icon(1, 0, 0);
    }
  }
  Indicator(false);
  if (succeeded) {
    if (serial == g_changeSerial) Prefs::SetInt(kPendingKey, 0);
    Prefs::SetInt(kSyncedKey, 1);
    online::LogInfo("Progress copy created (" + Sizes(PlayerProgress, FightersString, MovesString) + ")");
  } else {
    online::LogWarning("Progress copy could not be created; the progress stays pending");
  }
}

// Needs a record in database_json; Chain calls it only after FetchCopy gave state 2. `applied`
// turns true only once the changes are stored, so a refused copy stops the upload that would
// follow in Chain.
eng::Routine UploadDB::Restore(bool& applied) {
  applied = false;
  const online::UserProgress& copy = database_json.front();
  co_await eng::Wait::NextFrame();
  PlayerProgress = copy.GameProgress;
  Status("Fetching Entries...");
  co_await eng::Wait::NextFrame();
  Status("DOWNLOADING DATA...");
  // All three strings are read and checked before anything is written.
  const backup::Changes changes = backup::ReadBackup(copy.GameProgress, copy.Fighters, copy.Others,
                                                     backup_stores::Known(PlayerPrefStrings));
  const std::string sizes = Sizes(copy.GameProgress, copy.Fighters, copy.Others);
  Indicator(false);
  if (!changes.ok()) {
    online::LogWarning("Restore refused: " + changes.error + " (" + sizes + ")");
    if (logPanel) logPanel->Show(kUnreadableCopy, true);
    co_return;
  }
  co_await eng::Wait::NextFrame();
  Status("Updating Currency...");
  if (!backup_stores::Apply(changes)) {
    if (logPanel) logPanel->Show(kUnreadableCopy, true);
    co_return;
  }
  // Has to come after Apply, because the counter texts are read back from the preferences.
  RefreshCounters();
  applied = true;
  online::LogInfo("Restored " + std::to_string(changes.prefs.size()) + " counters, " +
                  std::to_string(changes.items) + " items, " + std::to_string(changes.fighters) + " fighters, " +
                  std::to_string(changes.styles) + " styles, " + std::to_string(changes.moves) + " moves; skipped " +
                  std::to_string(changes.skipped) + " entries (" + sizes + ")");
  Icon(0, 1, 0);
  Prefs::SetInt(pref::FirstTimeOnline, 1);
  Prefs::SetInt(pref::isUpdateDB, 0);
  // From here on this installation counts as synced, so its next upload goes out without a restore
  // first.
  Prefs::SetInt(kSyncedKey, 1);
}

// Runs one sync from delay to Finish. `ok` carries the result of the last step into the next
// decision.
eng::Routine UploadDB::Chain(Direction d, float delay) {
  co_await eng::Wait::Seconds(delay);
  database_json.clear();
  const bool firstSync = Prefs::GetInt(kSyncedKey) != 1;
  bool ok = false;

  // Progress that never reached the server goes first; without it no restore may run.
  if (d == Direction::Restore && Prefs::GetInt(kPendingKey) == 1) {
    co_await Upload(ok);
    if (!ok) {
      if (logPanel) logPanel->Show(kUploadFailed, true);
      Finish();
      co_return;
    }
  }

  int state = 0;
  co_await FetchCopy(state);
  const bool hasCopy = state == 2;
  // Without an answer nothing is sent; an unreadable copy is only uploaded over once this
  // installation has synced (it cannot be an older copy of this installation's progress).
  const bool canUpload = d == Direction::Upload && (hasCopy || state == 1 || (state == 3 && !firstSync));
  if (d == Direction::Upload && !canUpload) {
    Indicator(false);
    // The scene change is not held back by a failed sync; the progress stays pending and can go
    // out later.
    if (saveLoadScene) gameObject()->world().LoadScene(sceneToLoad);
    Finish();
    co_return;
  }
  if (d == Direction::Restore && (state == 0 || state == 3)) {
    Indicator(false);
    Finish();
    co_return;
  }

  if (d == Direction::Upload) {
    // Starts as true so that an ordinary upload, which skips the restore, goes ahead; Restore sets
    // it to false when the copy is refused.
    ok = true;
    if (firstSync && hasCopy) {
      // A reinstall: the copy comes in first, so the upload below carries both. A copy that cannot
      // be taken in is not uploaded over.
      online::LogInfo("First sync of this installation: restoring the server copy before uploading");
      co_await Restore(ok);
    }
    if (ok) {
      online::LogInfo(hasCopy ? "CheckSupport - Loaded 3. If" : "CheckSupport - Loaded 4. If");
      co_await Upload(ok);
      if (!ok && logPanel) logPanel->Show(kUploadFailed, true);
    }
    if (saveLoadScene) gameObject()->world().LoadScene(sceneToLoad);
  } else if (!hasCopy) {
    online::LogInfo("CheckSupport - Loaded First If");
    Status("No ID, uploading/updating new entry...");
    Icon(1, 0, 0);
    Indicator(false);
    // There is nothing to restore, so the local progress becomes the server's first copy.
    co_await FirstUpload(ok);
  } else {
    online::LogInfo("CheckSupport - Loaded Second If");
    Indicator(true);
    Icon(1, 1, 1);
    co_await Restore(ok);
  }
  Finish();
}

void UploadDB::RefreshCounters() {
  // Looked up by name on every call; a scene without the counters, or with only some of them, is
  // left as it is.
  eng::GameObject* counters = gameObject()->world().Find("All_GlobalPoints_Prefab");
  if (!counters) return;
  // Counter object, and the preference it shows.
  static constexpr std::array<std::pair<const char*, const char*>, 7> kCounters = {{
      {"Gold", pref::Gold},
      {"Silver", pref::Silver},
      {"XP", pref::Experience},
      {"AbilityPoints", pref::AbillityPoints},
      {"Boost", pref::Boosts},
      {"PermanentBoost", pref::PermanentBoosts},
      {"MultiplayerAbillityPoints", pref::MultiplayerAbillityPoints},
  }};
  for (const auto& [child, key] : kCounters) {
    eng::GameObject* o = eng::FindDeepChild(*counters, child);
    if (!o) continue;
    if (auto* t = o->GetComponent<eng::Text>()) t->text = std::to_string(Prefs::GetInt(key));
  }
}

void UploadDB::CheckIfDev() { StartRoutine("Developer", Developer()); }

// The mode is switched on by a reply of 1 only; a failed check leaves it as it was. It lives in
// memory and is not stored, so a new start of the game has to ask again.
eng::Routine UploadDB::Developer() {
  const online::ServerReply reply = co_await online::GameServer::Polled(
      online::GameServer::Post(online::endpoint::kDeveloper, online::DeveloperForm(android_id)));
  online::LogInfo("Developer check: status " + std::to_string(reply.status));
  if (!online::ReadDeveloper(reply)) co_return;
  // The console only: analytics collection stays as the player's consent left it.
  online::LogInfo("Dev Mode Enabled!");
  if (logPanel) logPanel->Show("Dev (Log) Mode Enabled!", true);
  QuillonDebugConsole::instance(gameObject()->world());  // the in-game console, in every build from here on
  g_developerMode = true;
}

void UploadDB::DisableSyncPanel() {
  // Stores the same mark as SyncPanel::Start, so the notice will not open afterwards.
  if (Prefs::GetInt(pref::SyncPanel) == 0) Prefs::SetInt(pref::SyncPanel, 1);
}

// The strings are the names by which scene data and buttons reach these members, so renaming one
// breaks the scenes that use it.
MMA_REGISTER_COMPONENT(UploadDB) {
  b.Field("saveLoadScene", &UploadDB::saveLoadScene)
      .Field("sceneToLoad", &UploadDB::sceneToLoad)
      .Field("debugIcon", &UploadDB::debugIcon)
      .Field("SyncGO", &UploadDB::SyncGO)
      .Field("PlayerPrefStrings", &UploadDB::PlayerPrefStrings)
      .Field("updateDB", &UploadDB::updateDB)
      .Field("logPanel", &UploadDB::logPanel)
      .Field("timer", &UploadDB::timer)
      .Field("statusText", &UploadDB::statusText);
  b.Method("UpdateDB", &UploadDB::UpdateDB);
  b.Method("UpdateDB_MainMenu", &UploadDB::UpdateDB_MainMenu);
  b.Method("UpdateDB_Multiplayer", &UploadDB::UpdateDB_Multiplayer);
  b.Method("CheckIfDev", &UploadDB::CheckIfDev);
  b.Method("DisableSyncPanel", &UploadDB::DisableSyncPanel);
}
