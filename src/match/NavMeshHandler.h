#pragma once
// The ring referee's navigation agent, set to walk at 3.5 units a second and stop on its point.
#include "platform/Component.h"

namespace eng {
class NavAgent;
}

namespace mma {

class NavMeshHandler : public eng::Component {
  MMA_COMPONENT(NavMeshHandler)

  eng::NavAgent* agent = nullptr;

  void Start() override;
};

}  // namespace mma
