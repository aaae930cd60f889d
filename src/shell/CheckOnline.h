#pragma once
// Waits 0.2 s when it starts and whenever the app is paused, resumed or changes focus; nothing
// follows the wait.
#include "platform/Component.h"

class CheckOnline : public eng::Component {
  MMA_COMPONENT(CheckOnline)
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  eng::Routine Check();
};
