#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class PlayerInstantiateScript : public eng::Component {
  MMA_COMPONENT(PlayerInstantiateScript)
};
