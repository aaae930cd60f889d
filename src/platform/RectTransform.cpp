/*
 * Computes widget rectangles on demand from the anchors and the nearest ancestor rectangle;
 * nothing is cached here, so each query climbs the parent chain again and a changed field shows at
 * the next call.
 */
#include "platform/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Widgets.h"

namespace eng {

MMA_REGISTER_COMPONENT(RectTransform) {
  b.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
  b.Field("anchoredPosition", &RectTransform::anchoredPosition).Field("sizeDelta", &RectTransform::sizeDelta);
  b.Field("pivot", &RectTransform::pivot);
}

namespace {
Rect ParentRect(const RectTransform& r) {
  for (Transform* p = r.transform().parent(); p; p = p->parent()) {
    if (const auto* pr = p->gameObject()->GetComponent<RectTransform>()) return pr->ScreenRect();
  }
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

void RectTransform::OnEnable() { gameObject()->world().GetSystem<WidgetSystem>().AddRect(this); }
void RectTransform::OnDisable() { gameObject()->world().GetSystem<WidgetSystem>().RemoveRect(this); }

Rect RectTransform::rect() const {
  const Rect parent = ParentRect(*this);
  // With anchors 0 to 1, a parent 800 wide and sizeDelta.x -20, the width is 780.
  const Vec2 size = Scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  const Rect parent = ParentRect(*this);
  const Vec2 lo = parent.min() + Scale(anchorMin, parent.size());
  const Vec2 hi = parent.min() + Scale(anchorMax, parent.size());
  const Vec2 size = (hi - lo) + sizeDelta;
  // The reference point lies between the anchors at the pivot's fraction, so with stretched
  // anchors the pivot also shifts what anchoredPosition is measured from.
  const Vec2 reference = lo + Scale(hi - lo, pivot);
  const Vec2 pivotAt = reference + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = ParentRect(*this);
  if (axis == 0) {
    // With anchors 0 to 1 in an 800-wide parent, a size of 300 gives sizeDelta.x -500; a later
    // parent resize still changes the width.
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
  }
}

void RectTransform::SetScreenRect(const Rect& r) {
  const Rect parent = ParentRect(*this);
  anchorMin = anchorMax = {0, 0};
  sizeDelta = r.size();
  // ScreenRect takes the pivot share off again: a 200-wide rectangle at x 100, with pivot 0.5 and
  // the parent at 0, is stored as 200.
  anchoredPosition = r.min() - parent.min() + Scale(pivot, r.size());
}

}  // namespace eng
