#pragma once
// The quit and restart buttons. Quitting ends the run; the runner then flushes the posts still in
// flight, within its bound, before the process goes.
#include "platform/Component.h"

class EXITgame : public eng::Component {
  MMA_COMPONENT(EXITgame)

  void ExitGame();
  // Straight into the fight scene again, past the scene switcher (the time scale stays as it is).
  void RestartLevel();
};
