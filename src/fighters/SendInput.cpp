/*
 * Two event methods forward this object's SendEndInt to the controller, one through SendInput and
 * the other through SendInput2; without a controller they do nothing.
 */
#include "fighters/SendInput.h"

#include "fighters/Controller.h"

namespace mma {

MMA_REGISTER_COMPONENT(SendInput) {
  b.Field("Controller", &SendInput::Controller).Field("SendEndInt", &SendInput::SendEndInt);
  b.Method("ZControllerP", &SendInput::ZControllerP).Method("ZControllerP2", &SendInput::ZControllerP2);
}

void SendInput::ZControllerP() {
  if (Controller) Controller->SendInput(SendEndInt);
}

void SendInput::ZControllerP2() {
  if (Controller) Controller->SendInput2(SendEndInt);
}

}  // namespace mma
