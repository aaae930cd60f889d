#pragma once
// Keeps its object (the frame-rate display "FPS_CounterGO") across scene loads; a second copy that
// a re-entered scene brings along removes itself. After every load the first child is recorded as
// the display (the options panel switches it) and shown or hidden by "Options_FPSSettings".
#include "platform/Component.h"

class PersistAcrossScenes : public eng::Component {
  MMA_COMPONENT(PersistAcrossScenes)

  eng::GameObject* fpsHUD = nullptr;  // the first child of the persistent object

  void Awake() override;
  void OnDestroy() override;

  void OnSceneLoaded();

 private:
  int listener_ = 0;
};
