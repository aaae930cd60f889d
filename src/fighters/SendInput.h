#pragma once
// Relays scene events to the controller's four direction flags, with this object's code.
#include "platform/Component.h"

namespace mma {

class Controller;

class SendInput : public eng::Component {
  MMA_COMPONENT(SendInput)
  mma::Controller* Controller = nullptr;
  int SendEndInt = 0;

  void ZControllerP();
  void ZControllerP2();
};

}  // namespace mma
