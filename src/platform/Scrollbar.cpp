/*
 * Holds a bar position that is clamped on the way in and announced only when it really changes.
 */
#include "platform/Scrollbar.h"

namespace eng {

MMA_REGISTER_COMPONENT(Scrollbar) { Scrollbar::Describe(b); }

void Scrollbar::Describe(TypeBuilder<Scrollbar>& b) {
  b.Base<Selectable>();
  b.Field("size", &Scrollbar::size).Field("value", &Scrollbar::value_);
  b.Field("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::Awake() {
  onValueChanged.SetContext(gameObject());
  value_ = Clamp01(value_);
  size = Clamp01(size);
}

void Scrollbar::SetValue(float v) {
  const float fitted = Clamp01(v);
  // The clamped value is compared, so asking for -0.2 at position 0 raises no event.
  if (fitted == value_) return;
  value_ = fitted;
  onValueChanged.Invoke(value_);
}

}  // namespace eng
