#pragma once
// The progress sync with the game server. An upload request (UpdateDB) is honoured only in the
// scenes that offer sync: it marks the next sync as an upload and starts it half a second later.
#include <string>
#include <vector>

#include "platform/Component.h"

class UploadDB : public eng::Component {
  MMA_COMPONENT(UploadDB)

  bool saveLoadScene = false;
  std::string sceneToLoad;
  eng::GameObject* debugIcon = nullptr;
  eng::GameObject* SyncGO = nullptr;
  std::vector<std::string> PlayerPrefStrings;
  std::string android_id;
  int updateDB = 0;
  std::string MovesString;  // the backup string "Others"
  int timer = 0;
  std::string FightersString;  // the backup string "Fighters"
  std::string PlayerProgress;  // the backup string "GameProgress"

  void Start() override;
  void UpdateDB();

  // Whether a scene offers sync.
  static bool SyncsIn(const std::string& sceneName);

 private:
  eng::Routine SyncAfter(float seconds);
};
