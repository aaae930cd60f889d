#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class OnExit : public eng::Component {
  MMA_COMPONENT(OnExit)
};
