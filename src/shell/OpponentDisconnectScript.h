#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class OpponentDisconnectScript : public eng::Component {
  MMA_COMPONENT(OpponentDisconnectScript)
};
