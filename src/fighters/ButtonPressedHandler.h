#pragma once
// On each on-screen fight button: a press runs one controls operation chosen by SwitchInt.
#include "platform/Component.h"

namespace mma {

class Controller;
class InputScript;

class ButtonPressedHandler : public eng::Component {
  MMA_COMPONENT(ButtonPressedHandler)
  Controller* controllerScript = nullptr;
  int SwitchInt = 0;
  InputScript* InputS = nullptr;

  // The pointer press on the button (bound to its press event).
  void OnPointerDown();
};

}  // namespace mma
