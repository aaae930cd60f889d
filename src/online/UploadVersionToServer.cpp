/*
 * Posts this build's number to the reward server on waking, waits for the reply, and posts it
 * again only when the reply calls for it. A request that can't be made or fails ends the routine
 * with the version fields unchanged.
 */
#include "online/UploadVersionToServer.h"

#include "fighters/GameKeys.h"
#include "online/RewardServer.h"
#include "online/RewardServerReply.h"
#include "platform/PrefStore.h"

void UploadVersionToServer::Awake() {
  const std::string stored = eng::Prefs::GetString(mma::keys::pref::GetGooglePlayID);
  android_id = online::RewardIdentity();
  if (stored.empty()) return;  // without that identity there is nothing to report
  StartRoutine("Check", Check());
}

eng::Routine UploadVersionToServer::Check() {
  www_ = online::PostRewardRequest(THIS_GAME_VERSION);
  if (!www_) co_return;
  co_await eng::Wait::Until([this] { return www_->done; });
  if (!www_->ok()) co_return;
  const online::RewardReply r = online::ReadRewardReply(www_->text, 2);
  collectedVersion = r.collectedVersion;
  ServerVersion = r.ServerVersion;
  DownloadCounterInt += r.fields;
  // With build 5, a reply of server version 5 and collected version 4 posts again; collected
  // version 5 does not.
  if (ServerVersion == THIS_GAME_VERSION && collectedVersion < ServerVersion) online::PostRewardRequest(THIS_GAME_VERSION);
}

MMA_REGISTER_COMPONENT(UploadVersionToServer) {
  b.Field("THIS_GAME_VERSION", &UploadVersionToServer::THIS_GAME_VERSION)
      .Field("collectedVersion", &UploadVersionToServer::collectedVersion)
      .Field("ServerVersion", &UploadVersionToServer::ServerVersion);
}
