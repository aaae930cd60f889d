#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class MyClipDistance : public eng::Component {
  MMA_COMPONENT(MyClipDistance)
};
