#pragma once
// Sits on a rewarded-ad button: hides it when it starts if the ads service has no ads to show.
#include "platform/Component.h"

class CheckIfCommercialsOff : public eng::Component {
  MMA_COMPONENT(CheckIfCommercialsOff)
  void Start() override;
};
