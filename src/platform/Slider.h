#pragma once
// A value between minValue and maxValue (0 and 1 unless set), whole numbers only when asked.
// Changing it through SetValue tells onValueChanged, when the value really changes.
#include "platform/Event.h"
#include "platform/Selectable.h"

namespace eng {

class Slider : public Selectable {
  MMA_COMPONENT(Slider)
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers).
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Fit(v); }
  // The value as a fraction of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override;

  static void Describe(TypeBuilder<Slider>& b);

 private:
  float Fit(float v) const;
  float value_ = 0.0f;
};

}  // namespace eng
