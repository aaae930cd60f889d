#pragma once
// The referee's chase: while chasing, walks toward the object tagged "Player".
#include "platform/Component.h"

namespace mma {

class BehaviourSetup;
class NavMeshHandler;

class Chase : public eng::Component {
  MMA_COMPONENT(Chase)

  BehaviourSetup* behaviourSetUp = nullptr;
  NavMeshHandler* navHandler = nullptr;
  eng::GameObject* player = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace mma
