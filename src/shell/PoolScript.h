#pragma once
// Carried by scene layouts; nothing reads its list.
#include <vector>

#include "platform/Component.h"

class PoolScript : public eng::Component {
  MMA_COMPONENT(PoolScript)

  std::vector<eng::GameObject*> PooledGO;
};
