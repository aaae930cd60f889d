#pragma once
// A crowd helper kept for the scene layout; it does nothing.
#include "platform/Component.h"

namespace mma {

class DistanceCheck : public eng::Component {
  MMA_COMPONENT(DistanceCheck)
};

}  // namespace mma
