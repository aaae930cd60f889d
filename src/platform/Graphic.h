#pragma once
// What images and texts share: a tint and whether touches stop on them.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Graphic : public Component {
  MMA_COMPONENT(Graphic)
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

}  // namespace eng
