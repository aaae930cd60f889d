/*
 * Makes one check at start-up: a routine waits, posts the version form and judges the reply. Only
 * an Older verdict reaches the two labels and the log panel; the earlier exits leave the screen as
 * it was.
 */
#include "online/VersionControl.h"

#include "online/AppVersion.h"
#include "online/CheckVersion.h"
#include "online/GameServer.h"
#include "online/LogPanel.h"
#include "platform/Text.h"

void VersionControl::Start() {
  // Read before the routine starts, since CheckInternet puts it into the form it posts.
  android_id = online::GameServer::Device();
  StartRoutine("CheckInternet", CheckInternet(0.1f));
}

eng::Routine VersionControl::CheckInternet(float firstWait) {
  co_await eng::Wait::Seconds(firstWait);
  if (!online::ServerAddressSet()) co_return;
  const online::ServerReply reply = co_await online::GameServer::LookAfter(
      online::GameServer::Post(online::endpoint::kMisc, online::VersionForm(android_id)), 0.5f);
  std::string published;
  if (online::JudgeVersionReply(reply, published) != online::VersionVerdict::Older) co_return;
  db_misc.assign(1, online::DB_MISC{"game_version", published});
  // Each link is tested on its own, so an unset label does not keep the panel from showing.
  if (currentVersion) currentVersion->text = std::string(online::AppVersion());
  if (updatedVersion) updatedVersion->text = published;
  if (logPanel) logPanel->Show(online::kUpdateOutMessage, false);
}

MMA_REGISTER_COMPONENT(VersionControl) {
  b.Field("currentVersion", &VersionControl::currentVersion)
      .Field("updatedVersion", &VersionControl::updatedVersion)
      .Field("logPanel", &VersionControl::logPanel);
}
