#pragma once
// Marks one unlockable tile of the lobby's event strip as open (set by ScrollScript).
#include "platform/Component.h"

class StageUnlock : public eng::Component {
  MMA_COMPONENT(StageUnlock)

  bool isUnlocked = false;
};
