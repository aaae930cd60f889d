#pragma once
// The rectangle of a widget on the screen, in screen pixels with the origin at the bottom left,
// laid out against the rectangle of the nearest parent that has one (the whole screen otherwise):
//   anchorMin, anchorMax  the part of the parent rectangle the widget hangs on, as fractions
//                         (equal anchors: a point; (0, 0) and (1, 1): the whole parent)
//   anchoredPosition      where the pivot sits, relative to the anchors' reference point
//   sizeDelta             the size beyond the span of the anchors (the size itself for a point)
//   pivot                 the point of the widget that the position refers to, as fractions
// Widgets are laid out at scale 1: one unit is one screen pixel.
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {

class RectTransform : public Component {
  MMA_COMPONENT(RectTransform)
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  void OnEnable() override;
  void OnDisable() override;

  // The rectangle relative to the pivot (x = -pivot.x * width, ...), as widgets measure themselves.
  Rect rect() const;
  // The rectangle on the screen.
  Rect ScreenRect() const;
  Vec2 size() const { return rect().size(); }
  // Sets the width (axis 0) or height (axis 1) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Places the widget at a screen rectangle with point anchors at the parent's lower-left corner.
  void SetScreenRect(const Rect& r);
};

}  // namespace eng
