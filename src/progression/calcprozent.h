#pragma once
// A row's progress: the bar filled to the share done and the rounded percentage beside it.
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

class calcprozent : public eng::Component {
  MMA_COMPONENT(calcprozent)

  eng::Image* x = nullptr;
  eng::Text* y = nullptr;
  float localprocent = 0;

  void _refresh(float procent);
};
