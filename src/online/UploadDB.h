#pragma once
// The progress sync with the game server (docs/progress-sync.md). An upload request (UpdateDB)
// sends the three backup strings over the server's copy; a restore request (UpdateDB_MainMenu,
// UpdateDB_Multiplayer) brings the copy into the local stores.
//
// - Every upload request marks the progress pending ("_ChangedData"); only an upload the server
//   answered "uploaded" clears it. A restore first uploads pending progress and does not run when
//   that upload fails, so nothing that never reached the server is overwritten.
// - An installation that has never synced ("_ProgressSynced") restores an existing copy before its
//   first upload, so a reinstall does not upload fresh progress over its old copy.
// - A copy is read and checked whole before anything is written, then written in one batch per
//   store; a copy that does not read whole is reported once and not applied.
// - One chain runs at a time; a request made meanwhile runs after it.
#include <string>
#include <string_view>
#include <vector>

#include "online/ServerRecords.h"
#include "platform/Component.h"

class LogPanel;
namespace eng {
class Text;
}

class UploadDB : public eng::Component {
  MMA_COMPONENT(UploadDB)

  bool saveLoadScene = false;
  std::string sceneToLoad;
  eng::GameObject* debugIcon = nullptr;
  eng::GameObject* SyncGO = nullptr;
  std::vector<std::string> PlayerPrefStrings;  // empty in the scene: the list in assets/Online
  std::string android_id;
  int updateDB = 0;
  std::string MovesString;  // the backup string "Others"
  LogPanel* logPanel = nullptr;
  std::string log;
  int timer = 0;
  std::vector<online::UserProgress> database_json;
  std::string databaseDebug;  // status text
  std::string FightersString;  // the backup string "Fighters"
  std::string PlayerProgress;  // the backup string "GameProgress"
  eng::Text* statusText = nullptr;  // shows databaseDebug when set

  void Start() override;
  void UpdateDB();
  void UpdateDB_MainMenu();
  void UpdateDB_Multiplayer();
  void CheckIfDev();
  void DisableSyncPanel();

  // Whether a scene offers sync.
  static bool SyncsIn(const std::string& sceneName);
  // Whether a chain is running now.
  bool syncing() const { return running_; }
  // Whether progress waits for an upload the server has not yet answered "uploaded".
  static bool Pending();

  // Set once the server turned developer mode on for this device; the window's console opens on it.
  static bool DeveloperMode();

 private:
  enum class Direction { Upload, Restore };
  void Request(Direction d, float delay);
  void RestoreIn(std::string_view sceneName, float delay);
  eng::Routine Chain(Direction d, float delay);
  eng::Routine Upload(bool& succeeded);
  eng::Routine FetchCopy(int& state);
  eng::Routine FirstUpload(bool& succeeded);
  eng::Routine Restore(bool& applied);
  eng::Routine Developer();
  void Status(const std::string& text);
  void Icon(float r, float g, float b);
  void Indicator(bool shown);
  void RefreshCounters();
  void BuildStrings(bool withPairs);
  void Finish();

  bool running_ = false;
  bool queuedUpload_ = false;
  bool queuedRestore_ = false;
  float queuedDelay_ = 0.0f;
};
