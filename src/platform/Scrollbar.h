#pragma once
// The bar of a scroll view: a position from 0 to 1 and the handle's size as a fraction of the bar.
// Changing the position through SetValue tells onValueChanged.
#include "platform/Event.h"
#include "platform/Selectable.h"

namespace eng {

class Scrollbar : public Selectable {
  MMA_COMPONENT(Scrollbar)
  float size = 0.2f;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp01(v); }

  void Awake() override;

  static void Describe(TypeBuilder<Scrollbar>& b);

 private:
  float value_ = 0.0f;
};

}  // namespace eng
