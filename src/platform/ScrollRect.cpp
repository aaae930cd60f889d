/*
 * Keeps a scroll position within 0 to 1 on both axes and announces a change only after storing it.
 */
#include "platform/ScrollRect.h"

#include "platform/Math.h"

namespace eng {

MMA_REGISTER_COMPONENT(ScrollRect) { ScrollRect::Describe(b); }

void ScrollRect::Describe(TypeBuilder<ScrollRect>& b) {
  b.Field("content", &ScrollRect::content).Field("horizontal", &ScrollRect::horizontal);
  b.Field("vertical", &ScrollRect::vertical).Field("normalizedPosition", &ScrollRect::position_);
  b.Field("onValueChanged", &ScrollRect::onValueChanged);
}

void ScrollRect::Awake() {
  onValueChanged.SetContext(gameObject());
  // Values filled in from data may lie outside the range; correcting them here raises no event.
  position_ = {Clamp01(position_.x), Clamp01(position_.y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  const Vec2 fitted{Clamp01(position.x), Clamp01(position.y)};
  // Compared after clamping, so x 1.3 while already at 1 stays silent.
  if (fitted == position_) return;
  position_ = fitted;
  onValueChanged.Invoke(position_);
}

}  // namespace eng
