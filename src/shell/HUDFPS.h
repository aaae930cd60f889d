#pragma once
// The frame-rate display: the mean rate of each half-second window, written into the label on its
// own object at most once a second, red below 10, yellow below 30, green above.
#include "platform/Component.h"

namespace eng {
class Text;
}

class HUDFPS : public eng::Component {
  MMA_COMPONENT(HUDFPS)

  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  eng::Text* TextCopmponent = nullptr;
  bool TestB = false;

  void Start() override;
  void Update() override;

 private:
  eng::Routine Refresh();
  char label_[32] = {};
};
