#pragma once
// The online training screen's bars: redrawn from its trained fighter whenever the screen opens.
#include "platform/Component.h"

class Abillity_Script;

class MultiplayerTraining : public eng::Component {
  MMA_COMPONENT(MultiplayerTraining)

  Abillity_Script* AS = nullptr;

  void OnEnable() override;
};
