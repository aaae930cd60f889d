#pragma once
// Keeps its object (the frame-rate display "FPS_CounterGO") across scene loads. Here so far: the
// display object that the options panel switches.
#include "platform/Component.h"

class PersistAcrossScenes : public eng::Component {
  MMA_COMPONENT(PersistAcrossScenes)

  eng::GameObject* fpsHUD = nullptr;  // the first child of the persistent object
};
