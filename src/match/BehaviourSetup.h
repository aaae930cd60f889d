#pragma once
// The ring referee's movement mode: wandering its path points or chasing a seen target; at most
// one is on, wandering winning when both are set.
#include "platform/Component.h"

namespace mma {

class BehaviourSetup : public eng::Component {
  MMA_COMPONENT(BehaviourSetup)

  bool isWondering = false;
  bool isChasing = false;

  void Start() override;
  void Update() override;
  void InitialStartUp();
};

}  // namespace mma
