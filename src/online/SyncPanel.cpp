#include "online/SyncPanel.h"

#include "platform/GameObject.h"
#include "platform/PrefStore.h"

void SyncPanel::Start() {
  if (eng::Prefs::GetInt("!SyncPanel") != 0) return;
  if (syncPanel) syncPanel->SetActive(true);
  eng::Prefs::SetInt("!SyncPanel", 1);
}

MMA_REGISTER_COMPONENT(SyncPanel) { b.Field("syncPanel", &SyncPanel::syncPanel); }
