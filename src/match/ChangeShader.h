#pragma once
// A material helper kept for the scene layout; it does nothing.
#include "platform/Component.h"

namespace mma {

class ChangeShader : public eng::Component {
  MMA_COMPONENT(ChangeShader)
};

}  // namespace mma
