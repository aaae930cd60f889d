/*
 * Checks the stored game mode once at start and, in multiplayer, switches the button object on;
 * nothing here switches it off.
 */
#include "online/ActivateMultiplayer.h"

#include "modes/GameMode.h"
#include "platform/GameObject.h"

void ActivateMultiplayer::Start() {
  if (game_mode::Exists() && game_mode::Read() == game_mode::kMultiplayer && ActiavteMultiplayerBtn_BackGO) {
    ActiavteMultiplayerBtn_BackGO->SetActive(true);
  }
}

MMA_REGISTER_COMPONENT(ActivateMultiplayer) {
  b.Field("ActiavteMultiplayerBtn_BackGO", &ActivateMultiplayer::ActiavteMultiplayerBtn_BackGO);
}
