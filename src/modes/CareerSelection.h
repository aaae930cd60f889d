#pragma once
// The career start screen's fighter preview. Kept disabled in its scene until the owned-fighter
// loader on the same object has appended the owned fighters to Light_Weight_list and enabled it.
#include <vector>

#include "platform/Component.h"

class CareerSelection : public eng::Component {
  MMA_COMPONENT(CareerSelection)

  std::vector<eng::GameObject*> Light_Weight_list;
};
