#pragma once
// A crowd figure whose animator starts late, so that the figures of one crowd do not move in step.
#include "platform/Component.h"

namespace mma {

class DifferentStartAnimator : public eng::Component {
  MMA_COMPONENT(DifferentStartAnimator)

  float StartTime = 0;

  void Start() override;

 private:
  eng::Routine EnableAnimator();
};

}  // namespace mma
