#pragma once
// The update notice: an app older than the published version gets the update message with its
// close button off, which keeps the player on that screen. No answer, or an unreadable one, shows
// nothing.
#include <string>
#include <vector>

#include "online/ServerRecords.h"
#include "platform/Component.h"

namespace eng {
class Text;
}
class LogPanel;

class VersionControl : public eng::Component {
  MMA_COMPONENT(VersionControl)

  std::string android_id;
  eng::Text* currentVersion = nullptr;
  eng::Text* updatedVersion = nullptr;
  std::vector<online::DB_MISC> db_misc;
  LogPanel* logPanel = nullptr;

  void Start() override;

 private:
  eng::Routine CheckInternet(float firstWait);
};
