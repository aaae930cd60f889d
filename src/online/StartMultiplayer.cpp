#include "online/StartMultiplayer.h"

#include "modes/LoadLevel.h"
#include "online/ScrollScript.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "shell/ShowObjects.h"

using eng::Prefs;

void StartMultiplayer::StartFight() {
  if (Prefs::HasKey("MultiplayerWinStreak") && Prefs::GetInt("MultiplayerWinStreak") == kBeltStreak) {
    StartBeltFight();
    return;
  }
  if (SGO) SGO->Show();
  if (SS) SS->ShowAgain();
}

void StartMultiplayer::StartBeltFight() {
  // No fee and no energy test: the button is off at energy 0.
  Prefs::SetInt("MultiplayerEvent", kBeltEvent);
  Prefs::SetInt("Send_Multiplayer", 1);
  if (auto* load = GetComponent<LoadLevel>()) load->LoadLevelFunc("EmptyScene");
}

MMA_REGISTER_COMPONENT(StartMultiplayer) {
  b.Field("SGO", &StartMultiplayer::SGO).Field("SS", &StartMultiplayer::SS);
  b.Method("StartFight", &StartMultiplayer::StartFight).Method("StartBeltFight", &StartMultiplayer::StartBeltFight);
}
