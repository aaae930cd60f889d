/*
 * Pausing sets the time scale to 0, also when SS is null, but to 1 in a multiplayer fight.
 */
#include "shell/pauseGame.h"

#include "fighters/SpawnScript.h"
#include "platform/Time.h"

void pauseGame::PauseGame() { eng::Time::SetTimeScale(SS && SS->MultiplayerBool ? 1.0f : 0.0f); }

void pauseGame::ReturnGame() { eng::Time::SetTimeScale(1); }

MMA_REGISTER_COMPONENT(pauseGame) {
  b.Field("SS", &pauseGame::SS);
  b.Method("PauseGame", &pauseGame::PauseGame).Method("ReturnGame", &pauseGame::ReturnGame);
}
