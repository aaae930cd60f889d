#pragma once
// Presses the button of its own object once, when the object is created (the online moves screen
// opens on its tab), then switches itself off.
#include "platform/Component.h"

class MultiplayerMoves : public eng::Component {
  MMA_COMPONENT(MultiplayerMoves)

  void Awake() override;
};
