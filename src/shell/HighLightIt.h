#pragma once
// A green flash on its own image: it lights up and fades out after endtimeF seconds; a second
// flash during one starts the time again.
#include "platform/Component.h"

class HighLightIt : public eng::Component {
  MMA_COMPONENT(HighLightIt)

  float timerF = 0;
  float endtimeF = 0.75f;
  bool StartBool = false;

  void HighLigtIt();
  void Update() override;
};
