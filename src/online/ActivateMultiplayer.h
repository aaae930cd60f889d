#pragma once
// A back-to-lobby button on other screens: shown when its object starts in the online mode.
#include "platform/Component.h"

class ActivateMultiplayer : public eng::Component {
  MMA_COMPONENT(ActivateMultiplayer)

  eng::GameObject* ActiavteMultiplayerBtn_BackGO = nullptr;

  void Start() override;
};
