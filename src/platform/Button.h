#pragma once
// A push button: a click runs the calls bound in its data, then the listeners added in code.
#include "platform/Event.h"
#include "platform/Selectable.h"

namespace eng {

class Button : public Selectable {
  MMA_COMPONENT(Button)
  Event<> onClick;

  void Awake() override { onClick.SetContext(gameObject()); }
  void OnClick() override { onClick.Invoke(); }
};

}  // namespace eng
