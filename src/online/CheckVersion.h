#pragma once
// The version gate on the main menu's online button: entry into the online lobby only for an app
// that got the published version in time and is not older than it. The versions are compared part
// by part (online/AppVersion.h). A press before the answer, or after none came, is refused with a
// closeable message; only an app that is really older is told to update.
#include <string>
#include <vector>

#include "online/ServerRecords.h"
#include "platform/Component.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng
class LoadLevel;
class LogPanel;

namespace online {
struct ServerReply;

inline constexpr const char* kUpdateOutMessage =
    "An updated version of the game is out! Please download it to get bugfixes and new features...";
inline constexpr const char* kUpdateToPlayMessage = "You need to update to the latest version to play multiplayer!";
inline constexpr const char* kVersionPendingMessage = "Checking the game version... Please try again in a moment.";

enum class VersionVerdict { NoAnswer, Older, UpToDate };
// The verdict on an mp_misc reply for this app; `published` gets item 0's value when it reads.
VersionVerdict JudgeVersionReply(const ServerReply& reply, std::string& published);
}  // namespace online

class CheckVersion : public eng::Component {
  MMA_COMPONENT(CheckVersion)

  LoadLevel* LL = nullptr;
  eng::Animator* mainMenu = nullptr;
  eng::GameObject* cancelBtn = nullptr;
  eng::Text* currentVersion = nullptr;
  eng::Text* updatedVersion = nullptr;
  std::string android_id;
  bool latestVersion = false;
  std::vector<online::DB_MISC> db_misc;
  LogPanel* logPanel = nullptr;

  void Start() override;
  void CheckBuildVersion(std::string sceneName);

  // The check has ended (answered or not).
  bool checkEnded() const { return ended_; }

 private:
  eng::Routine CheckInternet(float firstWait);
  eng::Routine Enter(std::string sceneName);
  void Tell(const std::string& message);

  bool ended_ = false;
  bool entering_ = false;
  online::VersionVerdict verdict_ = online::VersionVerdict::NoAnswer;
};
