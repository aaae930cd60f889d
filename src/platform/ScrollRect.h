#pragma once
// A scroll view: where its content stands, as a normalised position per axis (0 = left or bottom,
// 1 = right or top). Changing it through SetNormalizedPosition tells onValueChanged.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vec2.h"

namespace eng {

class ScrollRect : public Component {
  MMA_COMPONENT(ScrollRect)
  GameObject* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const { return position_; }
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return position_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
  float verticalNormalizedPosition() const { return position_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

  void Awake() override;

  static void Describe(TypeBuilder<ScrollRect>& b);

 private:
  Vec2 position_{0, 1};
};

}  // namespace eng
