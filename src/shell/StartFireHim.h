#pragma once
// A fire trap: the first fighter whose trigger collider walks in is set ablaze and thrown into the
// knock-out fall; the trap then stays spent.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Template;
}

class StartFireHim : public eng::Component {
  MMA_COMPONENT(StartFireHim)

  const eng::Template* ToFireGO = nullptr;
  std::vector<eng::GameObject*> FireGO;
  eng::Vec3 LocalFirePos{};
  eng::GameObject* SpawnFireGO = nullptr;
  eng::GameObject* OpponentGO = nullptr;
  bool NoMoreAction = false;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
