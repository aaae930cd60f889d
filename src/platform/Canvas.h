#pragma once
// The root of a piece of interface. Canvases with a higher sortingOrder draw over, and take
// touches before, those with a lower one; a disabled canvas shows nothing and takes no touch.
#include "platform/Component.h"

namespace eng {

class Canvas : public Component {
  MMA_COMPONENT(Canvas)
  int sortingOrder = 0;
};

}  // namespace eng
