#pragma once
// On the gold shop: a visit counts as a quick fight's, so the boost raised there goes to the next
// quick fight and leaving any later fight returns to the quick-fight choice.
#include "platform/Component.h"

class reset_GoldStore : public eng::Component {
  MMA_COMPONENT(reset_GoldStore)

  void Start() override;
};
