#pragma once
// The fight-energy timer on the persistent object "EnergyCooldownTimer". This stub has what the
// versus screen uses: `activated` (a tick loop is running) and the one-second tick `Cooldown`, which
// adds a point of "Multiplayer_FightEnergy" each time its countdown runs out and stops at a full
// pool. The launch credit, the pause and the lobby refresh come with the lobby.
#include "platform/Component.h"

class CooldownTimer : public eng::Component {
  MMA_COMPONENT(CooldownTimer)

  int cooldownAmount = 0;  // seconds per point
  int cooldownTimer = 0;   // seconds to the next point
  bool activated = false;

  static constexpr const char* kEnergy = "Multiplayer_FightEnergy";
  static constexpr int kFullEnergy = 6;

  // The tick loop, run on the timer's own object so that it outlives the scene that started it.
  eng::Routine Cooldown(int step);
  // Starts the loop unless one is running; false when it already was.
  bool StartTicking();
};
