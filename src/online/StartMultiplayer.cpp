/*
 * Sends the start button down one of two paths: a stored win streak of exactly 10 starts the belt
 * fight, while another value, or none, opens the event strip.
 */
#include "online/StartMultiplayer.h"

#include "fighters/GameKeys.h"
#include "modes/LoadLevel.h"
#include "online/ScrollScript.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "shell/ShowObjects.h"

using eng::Prefs;
namespace pref = mma::keys::pref;

void StartMultiplayer::StartFight() {
  if (Prefs::HasKey(pref::MultiplayerWinStreak) && Prefs::GetInt(pref::MultiplayerWinStreak) == kBeltStreak) {
    StartBeltFight();
    return;
  }
  if (SGO) SGO->Show();
  if (SS) SS->ShowAgain();
}

void StartMultiplayer::StartBeltFight() {
  // No fee and no energy test: the button is off at energy 0.
  Prefs::SetInt(pref::MultiplayerEvent, kBeltEvent);
  Prefs::SetInt(pref::Send_Multiplayer, 1);
  // Without a LoadLevel on the same object the two preferences are still written, but no scene is
  // loaded.
  if (auto* load = GetComponent<LoadLevel>()) load->LoadLevelFunc("EmptyScene");
}

MMA_REGISTER_COMPONENT(StartMultiplayer) {
  b.Field("SGO", &StartMultiplayer::SGO).Field("SS", &StartMultiplayer::SS);
  b.Method("StartFight", &StartMultiplayer::StartFight).Method("StartBeltFight", &StartMultiplayer::StartBeltFight);
}
