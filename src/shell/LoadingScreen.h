#pragma once
// The loading arrows: every half second one more arrow shows, back to one after the last.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
}

class LoadingScreen : public eng::Component {
  MMA_COMPONENT(LoadingScreen)

  std::vector<eng::Image*> LoadingArrows;
  int CounterInt = 0;

  void Start() override;

 private:
  eng::Routine Arrows();
};
