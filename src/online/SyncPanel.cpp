/*
 * Shows the panel once, then stores a mark, which UploadDB::DisableSyncPanel can also set
 * beforehand.
 */
#include "online/SyncPanel.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"

void SyncPanel::Start() {
  if (eng::Prefs::GetInt(mma::keys::pref::SyncPanel) != 0) return;
  if (syncPanel) syncPanel->SetActive(true);
  eng::Prefs::SetInt(mma::keys::pref::SyncPanel, 1);
}

MMA_REGISTER_COMPONENT(SyncPanel) { b.Field("syncPanel", &SyncPanel::syncPanel); }
