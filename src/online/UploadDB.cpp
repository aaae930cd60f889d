#include "online/UploadDB.h"

#include <array>
#include <string_view>

#include "platform/DeviceId.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

bool UploadDB::SyncsIn(const std::string& sceneName) {
  static constexpr std::array<std::string_view, 9> kScenes = {
      "MainMenu", "MultiplayerCustomization", "Customization", "MMA_GameScene", "GoldShop", "Multiplayer", "Store",
      "Moves",    "MovesMultiplayer"};
  for (const std::string_view s : kScenes) {
    if (s == sceneName) return true;
  }
  return false;
}

void UploadDB::Start() {
  updateDB = eng::Prefs::GetInt("isUpdateDB");
  android_id = eng::DeviceId::Get();
}

void UploadDB::UpdateDB() {
  PlayerProgress.clear();
  FightersString.clear();
  MovesString.clear();
  if (debugIcon) debugIcon->SetActive(true);
  if (!SyncsIn(gameObject()->world().ActiveSceneName())) return;
  eng::Prefs::SetInt("isUpdateDB", 1);
  StartRoutine("Sync", SyncAfter(0.5f));
}

eng::Routine UploadDB::SyncAfter(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  updateDB = eng::Prefs::GetInt("isUpdateDB");
  // The exchange with the server (backup strings, get and upload) follows with the online services.
  eng::Log::Info("Progress sync requested");
}

MMA_REGISTER_COMPONENT(UploadDB) {
  b.Field("saveLoadScene", &UploadDB::saveLoadScene)
      .Field("sceneToLoad", &UploadDB::sceneToLoad)
      .Field("debugIcon", &UploadDB::debugIcon)
      .Field("SyncGO", &UploadDB::SyncGO)
      .Field("PlayerPrefStrings", &UploadDB::PlayerPrefStrings)
      .Field("updateDB", &UploadDB::updateDB)
      .Field("timer", &UploadDB::timer);
  b.Method("UpdateDB", &UploadDB::UpdateDB);
}
