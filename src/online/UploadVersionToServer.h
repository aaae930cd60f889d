#pragma once
// A lone installed-version report: with a games-service identity stored it asks the reward server
// whether this build is the promoted, not yet recorded version, and if so reports it.
#include <string>

#include "platform/Component.h"
#include "platform/Http.h"

class UploadVersionToServer : public eng::Component {
  MMA_COMPONENT(UploadVersionToServer)

  std::string android_id;
  int THIS_GAME_VERSION = 1;
  int collectedVersion = 0;
  int DownloadCounterInt = 0;
  int ServerVersion = 0;

  void Awake() override;

 private:
  eng::Routine Check();
  eng::HttpRequest www_;
};
