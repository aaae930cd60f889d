#pragma once
// Applies the stored sound setting when its scene opens: 0 sound on, 1 silence.
#include "platform/Component.h"

class Sound_ON_OFF : public eng::Component {
  MMA_COMPONENT(Sound_ON_OFF)

  void Awake() override;
};
