/*
 * Passes each new value through Fit before storing it, and raises the event only if the fitted
 * value differs from the old one.
 */
#include "platform/Slider.h"

#include <cmath>

namespace eng {

MMA_REGISTER_COMPONENT(Slider) { Slider::Describe(b); }

void Slider::Describe(TypeBuilder<Slider>& b) {
  b.Base<Selectable>();
  b.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue);
  b.Field("wholeNumbers", &Slider::wholeNumbers).Field("value", &Slider::value_);
  b.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::Awake() {
  onValueChanged.SetContext(gameObject());
  value_ = Fit(value_);
}

float Slider::Fit(float v) const {
  // Limits given in reverse still form a valid range.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float fitted = Fit(v);
  if (fitted == value_) return;
  value_ = fitted;
  onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed ones work: from 10 to 0, value 4 gives -6 / -10 =
  // 0.6.
  return maxValue == minValue ? 0.0f : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

}  // namespace eng
