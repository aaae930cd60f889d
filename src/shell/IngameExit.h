#pragma once
// The phone's back key (Escape) presses the button on its own object: once per press, however
// long the key is held, so one press never leaves two screens.
#include "platform/Component.h"

class IngameExit : public eng::Component {
  MMA_COMPONENT(IngameExit)

  void Update() override;
};
