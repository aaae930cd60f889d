#pragma once
// The fight's pause button: stops the game clock while the pause panel is open, except in an
// online fight, which never pauses.
#include "platform/Component.h"

namespace mma {
class SpawnScript;
}

class pauseGame : public eng::Component {
  MMA_COMPONENT(pauseGame)

  mma::SpawnScript* SS = nullptr;  // tells whether the fight is online

  void PauseGame();
  void ReturnGame();
};
