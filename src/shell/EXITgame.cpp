/*
 * Both buttons act through the world that owns this object: one ends the run, the other loads a
 * fixed scene.
 */
#include "shell/EXITgame.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

void EXITgame::ExitGame() {
  eng::Log::Info("Quit");
  gameObject()->world().Quit();
}

void EXITgame::RestartLevel() { gameObject()->world().LoadScene("MMA_GameScene"); }

MMA_REGISTER_COMPONENT(EXITgame) {
  b.Method("ExitGame", &EXITgame::ExitGame).Method("RestartLevel", &EXITgame::RestartLevel);
}
