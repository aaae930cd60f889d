#pragma once
// The one-time notice that progress is kept on the server: shown when its object starts until it
// was shown once ("!SyncPanel").
#include "platform/Component.h"

class SyncPanel : public eng::Component {
  MMA_COMPONENT(SyncPanel)

  eng::GameObject* syncPanel = nullptr;

  void Start() override;
};
