#pragma once
// A trigger volume that lets a camera tagged "Cam" come close to what it films: near clipping
// plane 0.01 while the camera is inside, 0.8 once it has left.
#include "platform/Component.h"

namespace mma {

class CamInside : public eng::Component {
  MMA_COMPONENT(CamInside)

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace mma
