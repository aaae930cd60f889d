#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class RepairScript : public eng::Component {
  MMA_COMPONENT(RepairScript)
};
