#pragma once
// The pressing animation of a button: its animator plays "ButtonPressingAnim".
#include "platform/Component.h"

class PressButton : public eng::Component {
  MMA_COMPONENT(PressButton)

  void PressBtn();
};
