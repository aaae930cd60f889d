#pragma once
// On each on-screen fight button: a press runs one controls operation chosen by SwitchInt.
#include "platform/Component.h"
#include "platform/Widgets.h"

namespace mma {

class Controller;
class InputScript;

class ButtonPressedHandler : public eng::Component, public eng::PointerHandler {
  MMA_COMPONENT(ButtonPressedHandler)
  Controller* controllerScript = nullptr;
  int SwitchInt = 0;
  InputScript* InputS = nullptr;

  // The pointer press on the button: a touch that lands on it, or a call by name.
  void OnPointerDown();
  void OnPointerDown(const eng::PointerEventData&) override { OnPointerDown(); }
};

}  // namespace mma
