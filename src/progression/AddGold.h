#pragma once
// A button that adds 150 gold; it refreshes no counter.
#include "platform/Component.h"

class AddGold : public eng::Component {
  MMA_COMPONENT(AddGold)

  void AddGoldFunc();
};
