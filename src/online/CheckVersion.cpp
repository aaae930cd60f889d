/*
 * Asks the server for the published version when the component starts and uses the verdict to let
 * the player into the online scene or refuse. Start runs CheckInternet, which leaves its result in
 * verdict_, latestVersion and ended_. CheckBuildVersion only reads these, so a press never waits
 * for the network: it shows a message or starts Enter. The check runs once per Start; after a
 * failed one, presses keep being refused.
 */
#include "online/CheckVersion.h"

#include "modes/LoadLevel.h"
#include "online/AppVersion.h"
#include "online/GameServer.h"
#include "online/LogPanel.h"
#include "online/ServerReplies.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace online {

// Whatever keeps the versions from being compared ends as NoAnswer with `published` untouched. The
// app's version is the left operand, so a negative order means the app is behind: 1.2 against a
// published 1.3 is Older, while 1.4 against 1.3 is UpToDate.
VersionVerdict JudgeVersionReply(const ServerReply& reply, std::string& published) {
  if (!reply.arrived || reply.failed) return VersionVerdict::NoAnswer;
  const Parsed<std::string> version = ReadVersion(reply);
  const auto order = version.read() ? CompareVersions(AppVersion(), version.value) : std::nullopt;
  if (!order) {
    LogWarning("Published version does not read; the version is unchecked");
    return VersionVerdict::NoAnswer;
  }
  published = version.value;
  return *order < 0 ? VersionVerdict::Older : VersionVerdict::UpToDate;
}

}  // namespace online

void CheckVersion::Start() {
  // Must come before the routine starts, which sends this id with its request.
  android_id = online::GameServer::Device();
  StartRoutine("CheckInternet", CheckInternet(0.3f));
}

eng::Routine CheckVersion::CheckInternet(float firstWait) {
  co_await eng::Wait::Seconds(firstWait);
  if (!online::ServerAddressSet()) {
    // The check counts as ended although nothing was asked, so a press gets the unreachable
    // message instead of being told to try again in a moment.
    ended_ = true;
    co_return online::LogInfo("No game server set: the version is unchecked");
  }
  const online::ServerReply reply = co_await online::GameServer::LookAfter(
      online::GameServer::Post(online::endpoint::kMisc, online::VersionForm(android_id)), 1.25f);
  std::string published;
  verdict_ = online::JudgeVersionReply(reply, published);
  // Set before the early return below; otherwise a failed check would look pending for ever.
  ended_ = true;
  if (verdict_ == online::VersionVerdict::NoAnswer) co_return;
  db_misc.assign(1, online::DB_MISC{"game_version", published});
  if (verdict_ == online::VersionVerdict::Older) {
    if (currentVersion) currentVersion->text = std::string(online::AppVersion());
    if (updatedVersion) updatedVersion->text = published;
    if (logPanel) logPanel->Show(online::kUpdateOutMessage, true);
  }
  latestVersion = verdict_ == online::VersionVerdict::UpToDate;
}

void CheckVersion::Tell(const std::string& message) {
  if (logPanel) logPanel->Show(message, true);
  if (cancelBtn) cancelBtn->SetActive(false);
}

void CheckVersion::CheckBuildVersion(std::string sceneName) {
  // A further press during the delay in Enter would start a second scene load. The flag is not
  // cleared again in this component.
  if (entering_) return;
  if (!latestVersion) {
    // Only an app known to be older is told to update; no answer is a connection problem.
    if (!ended_) return Tell(online::kVersionPendingMessage);
    return Tell(verdict_ == online::VersionVerdict::Older ? std::string(online::kUpdateToPlayMessage)
                                                          : std::string(online::kUnreachableMessage));
  }
  // The second gate, the scene switcher's online gate, keeps its own panel.
  if (LL && !LL->Connected_Bool) return LL->LoadLevelFunc_Multiplayer(sceneName);
  entering_ = true;
  if (mainMenu) mainMenu->SetTrigger("END");
  if (LL) LL->SaveGameMode("Multiplayer");
  StartRoutine("Enter", Enter(std::move(sceneName)));
}

// The name is taken by value so that the routine owns it across the wait.
eng::Routine CheckVersion::Enter(std::string sceneName) {
  co_await eng::Wait::Seconds(1.5f);
  gameObject()->world().LoadScene(sceneName);
}

MMA_REGISTER_COMPONENT(CheckVersion) {
  b.Field("LL", &CheckVersion::LL)
      .Field("mainMenu", &CheckVersion::mainMenu)
      .Field("cancelBtn", &CheckVersion::cancelBtn)
      .Field("currentVersion", &CheckVersion::currentVersion)
      .Field("updatedVersion", &CheckVersion::updatedVersion)
      .Field("logPanel", &CheckVersion::logPanel);
  b.Method("CheckBuildVersion", &CheckVersion::CheckBuildVersion);
}
