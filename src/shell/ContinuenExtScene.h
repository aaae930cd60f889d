#pragma once
// The scene between a screen that starts a fight (or the online search) and the heavy scene that
// follows: it goes on to "MultiPlayerSelection" when the online lobby set "Send_Multiplayer", to
// "MMA_GameScene" otherwise, and clears the flag either way.
#include <string>

#include "platform/Component.h"

class ContinuenExtScene : public eng::Component {
  MMA_COMPONENT(ContinuenExtScene)

  std::string NextSceneString;

  void Start() override;

 private:
  eng::Routine DelayLoading();
  eng::Routine StartLoading();
};
