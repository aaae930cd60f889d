/*
 * Pauses and resumes the same button twice, switching the fight from offline to online in between,
 * so the button has to read the flag at each press.
 */
#include "shell/pauseGame.h"

#include <gtest/gtest.h>

#include "fighters/SpawnScript.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

// The pause stops the game clock, but never in an online fight.
TEST(pauseGame, PausesOfflineFightsOnly) {
  eng::World world(1);
  auto* spawn = world.CreateObject("Controller")->AddComponent<mma::SpawnScript>();
  auto* pause = world.CreateObject("PauseBtn")->AddComponent<pauseGame>();
  pause->SS = spawn;
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "offline");
    spawn->MultiplayerBool = online;
    pause->PauseGame();
    EXPECT_EQ(eng::Time::timeScale(), online ? 1 : 0);
    // Brings the clock back to 1, so the online round starts with it running.
    pause->ReturnGame();
    EXPECT_EQ(eng::Time::timeScale(), 1);
  }
}

}  // namespace
