/*
 * Routes a press to one operation: values 1 to 6 are strikes, 9 and 10 dodge and guard on the
 * Controller, while 7 and 8 go to the InputScript's special buttons. An unassigned target makes
 * the press do nothing, and an unlisted value is just logged.
 */
#include "fighters/ButtonPressedHandler.h"

#include "fighters/Controller.h"
#include "fighters/InputScript.h"
#include "platform/Button.h"
#include "platform/Log.h"

namespace mma {

MMA_REGISTER_COMPONENT(ButtonPressedHandler) {
  b.Field("controllerScript", &ButtonPressedHandler::controllerScript)
      .Field("SwitchInt", &ButtonPressedHandler::SwitchInt)
      .Field("InputS", &ButtonPressedHandler::InputS);
  // The cast picks the overload without arguments, since the name alone is ambiguous.
  b.Method("OnPointerDown", static_cast<void (ButtonPressedHandler::*)()>(&ButtonPressedHandler::OnPointerDown));
}

void ButtonPressedHandler::OnPointerDown() {
  const auto* button = GetComponent<eng::Button>();
  // Without a Button component the press still goes through.
  if (button && !button->enabled()) return;
  Controller* c = controllerScript;
  switch (SwitchInt) {
    case 1:
      if (c) c->TapJabHead();
      break;
    case 2:
      if (c) c->SwipeR();
      break;
    case 3:
      if (c) c->SwipeUP();
      break;
    case 4:
      if (c) c->TapJabBody();
      break;
    case 5:
      if (c) c->SwipeRLow();
      break;
    case 6:
      if (c) c->SwipeDown();
      break;
    case 7:
      if (InputS) InputS->SuperBtn1();
      break;
    case 8:
      if (InputS) InputS->SuperBtn2();
      break;
    case 9:
      if (c) c->DodgeUP();
      break;
    case 10:
      if (c) c->BlockUP();
      break;
    default:
      eng::Log::Info("Incorrect intelligence level.");
      break;
  }
}

}  // namespace mma
