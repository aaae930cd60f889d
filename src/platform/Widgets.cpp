/*
 * Finds the widget under each touch and hands it the pointer events. BeginFrame asks HandlerAt for
 * the target when a touch begins and keeps it in presses_, which ties the later lift to the object
 * that took the press. The helpers in Widgets send the same events, so Press can play a tap on a
 * named object without a touch. A target may vanish between press and lift, so both paths check it
 * again before they send the rest.
 */
#include "platform/Widgets.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/InputField.h"
#include "platform/Scrollbar.h"
#include "platform/Slider.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"

namespace eng {

namespace {
constexpr int kMaxDepth = 64;

bool HasPressHandler(const GameObject& o) {
  const auto* s = o.GetComponent<Selectable>();
  if (s && s->isActiveAndEnabled()) return true;
  const auto* h = o.GetComponent<PointerHandler>();
  // PointerHandler is a mix-in that knows nothing of Component, so the enabled state is reached by
  // a cross-cast; a handler must therefore also be a Component.
  return h && dynamic_cast<const Component*>(h)->isActiveAndEnabled();
}

// A pointer handler alone is not a target: it needs a graphic or selectable on its object or on a
// child, from which PressTarget climbs to it.
bool IsRaycastTarget(const GameObject& o) {
  const auto* s = o.GetComponent<Selectable>();
  if (s && s->isActiveAndEnabled()) return true;
  const auto* g = o.GetComponent<Graphic>();
  return g && g->isActiveAndEnabled() && g->raycastTarget;
}

const Transform* RootOf(const GameObject& o) {
  const Transform* t = &o.transform();
  while (t->parent()) t = t->parent();
  return t;
}

const Canvas* NearestCanvas(const GameObject& o) { return o.GetComponentInParent<Canvas>(); }

// Sibling indices from the root down to the object.
int HierarchyPath(const GameObject& o, std::array<int, kMaxDepth>& path) {
  std::array<int, kMaxDepth> reversed{};
  int depth = 0;
  for (const Transform* t = &o.transform(); t && depth < kMaxDepth; t = t->parent()) {
    // A root counts as 0, since DrawsOver compares paths within one hierarchy.
    reversed[depth++] = t->parent() ? t->GetSiblingIndex() : 0;
  }
  for (int i = 0; i < depth; ++i) path[i] = reversed[depth - 1 - i];
  return depth;
}

// Whether `a` draws over `b`; `aLater` breaks the tie between separate hierarchies.
bool DrawsOver(const GameObject& a, const GameObject& b, bool aLater) {
  const Canvas* ca = NearestCanvas(a);
  const Canvas* cb = NearestCanvas(b);
  const int sa = ca ? ca->sortingOrder : 0, sb = cb ? cb->sortingOrder : 0;
  if (sa != sb) return sa > sb;
  if (RootOf(a) != RootOf(b)) return aLater;
  std::array<int, kMaxDepth> pa{}, pb{};
  const int da = HierarchyPath(a, pa), db = HierarchyPath(b, pb);
  // The first level that differs decides: path 0,3 draws over 0,2,5 because 3 > 2. Where one path
  // begins the other, as 0,2 and 0,2,1, the deeper object wins.
  for (int i = 0; i < std::min(da, db); ++i) {
    if (pa[i] != pb[i]) return pa[i] > pb[i];
  }
  return da > db;  // a child draws over its parent
}

// A press with no finger behind it: pointerId stays -1 and the position is the middle of the
// widget, or 0,0 without a RectTransform.
PointerEventData EventAt(const GameObject& o) {
  PointerEventData e;
  if (const auto* r = o.GetComponent<RectTransform>()) e.position = e.pressPosition = r->ScreenRect().center();
  return e;
}
}  // namespace

// ---------------------------------------------------------------- the system

WidgetSystem::WidgetSystem(World& world) : world_(world), input_(world.GetSystem<InputSystem>()) {}

void WidgetSystem::AddRect(RectTransform* rect) {
  // A rect enabled twice keeps its first place, which matters because the list order breaks ties
  // in RaycastAt.
  if (std::find(rects_.begin(), rects_.end(), rect) == rects_.end()) rects_.push_back(rect);
}

void WidgetSystem::RemoveRect(RectTransform* rect) { std::erase(rects_, rect); }

GameObject* WidgetSystem::RaycastAt(Vec2 point) const {
  GameObject* best = nullptr;
  for (RectTransform* r : rects_) {
    if (!r->isActiveAndEnabled()) continue;
    GameObject& o = *r->gameObject();
    if (!IsRaycastTarget(o) || !Widgets::GroupBlocksRaycasts(o)) continue;
    const Canvas* canvas = NearestCanvas(o);
    if (canvas && !canvas->isActiveAndEnabled()) continue;
    if (!r->ScreenRect().Contains(point)) continue;
    // Later entries of the list were enabled later; they win ties between separate hierarchies.
    if (!best || DrawsOver(o, *best, true)) best = &o;
  }
  return best;
}

GameObject* WidgetSystem::HandlerAt(Vec2 point) const {
  GameObject* hit = RaycastAt(point);
  return hit ? Widgets::PressTarget(*hit) : nullptr;
}

void WidgetSystem::BeginFrame() {
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch& t = input_.GetTouch(i);
    if (t.phase == TouchPhase::Began) {
      GameObject* target = HandlerAt(t.position);
      if (!target) continue;
      auto slot = std::find_if(presses_.begin(), presses_.end(), [](const Press& p) { return p.finger < 0; });
      // A negative finger marks a free slot. With none free the touch is dropped, and its end then
      // finds no slot and does nothing.
      if (slot == presses_.end()) continue;
      *slot = {t.fingerId, target, t.position};
      Widgets::PointerDown(*target, {t.fingerId, t.position, t.position});
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto slot =
          std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
      if (slot == presses_.end()) continue;
      // Copied and freed before any handler runs, so the slot is usable again whichever way the
      // rest goes.
      const Press press = *slot;
      *slot = Press{};
      // Reading a destroyed target works because World keeps destroyed objects allocated until the
      // scene unloads, and OnSceneUnload empties the slots before that.
      if (press.target->destroyed() || !press.target->activeInHierarchy()) continue;
      const PointerEventData e{t.fingerId, t.position, press.at};
      Widgets::PointerUp(*press.target, e);
      // The handlers are compared, not the raw hits, so a finger that slides from a button's label
      // to its icon still clicks. The lookup comes after PointerUp and sees what that handler
      // changed.
      if (t.phase == TouchPhase::Ended && HandlerAt(t.position) == press.target) Widgets::Click(*press.target, e);
    }
  }
}

void WidgetSystem::OnSceneUnload() { presses_.fill(Press{}); }

// ---------------------------------------------------------------- helpers

namespace Widgets {

// Multiplies from the object upwards: groups of 0.5 and 0.5 give 0.25. A group that ignores its
// parents still counts itself before the walk ends, while a disabled group is skipped along with
// its ignore flag.
float GroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    alpha *= g->alpha;
    if (g->ignoreParentGroups) break;
  }
  return Clamp01(alpha);
}

bool GroupInteractable(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

bool GroupBlocksRaycasts(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // Tested before ignoreParentGroups, so a group that cuts off its parents still applies its own
    // setting.
    if (!g->blocksRaycasts) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

GameObject* PressTarget(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (HasPressHandler(*t->gameObject())) return t->gameObject();
  }
  return nullptr;
}

// The handlers present when the event starts each get it once, while they stay enabled.
void PointerDown(GameObject& target, const PointerEventData& event) {
  for (PointerHandler* h : target.GetComponents<PointerHandler>()) {
    if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) h->OnPointerDown(event);
  }
}

void PointerUp(GameObject& target, const PointerEventData& event) {
  for (PointerHandler* h : target.GetComponents<PointerHandler>()) {
    if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) h->OnPointerUp(event);
  }
}

// Goes through the components in one pass; one that is both a selectable and a handler gets
// OnClick first, then OnPointerClick.
bool Click(GameObject& target, const PointerEventData& event) {
  bool anySelectable = false, clicked = false, handled = false;
  for (Component* c : target.GetComponents<Component>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c)) {
      anySelectable = true;
      if (s->IsInteractable()) {
        s->OnClick();
        clicked = true;
      }
    }
    // Asked again because OnClick may have disabled the component or hidden its object.
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c)) {
      h->OnPointerClick(event);
      handled = true;
    }
  }
  // A selectable that is present but not interactable makes the result false even when a handler
  // ran.
  return clicked || (!anySelectable && handled);
}

bool Press(World& world, std::string_view nameOrPath) {
  GameObject* named = world.Find(nameOrPath);
  if (!named || !GroupBlocksRaycasts(*named)) return false;
  const Canvas* canvas = NearestCanvas(*named);
  if (canvas && !canvas->isActiveAndEnabled()) return false;
  GameObject* target = PressTarget(*named);
  if (!target) return false;
  const PointerEventData e = EventAt(*target);
  PointerDown(*target, e);
  // The handlers may hide the target, and a hidden one gets no further events, as with a lifted
  // finger in BeginFrame.
  if (!target->activeInHierarchy()) return false;
  PointerUp(*target, e);
  if (!target->activeInHierarchy()) return false;
  return Click(*target, e);
}

bool EnterText(World& world, std::string_view nameOrPath, std::string_view text) {
  GameObject* o = world.Find(nameOrPath);
  InputField* field = o ? o->GetComponent<InputField>() : nullptr;
  if (!field || !field->IsInteractable()) return false;
  field->SetText(text);
  field->EndEdit();
  return true;
}

bool Slide(World& world, std::string_view nameOrPath, float value) {
  GameObject* o = world.Find(nameOrPath);
  if (!o) return false;
  // A slider that takes no input does not end the search; a scroll bar on the same object is still
  // tried.
  if (auto* slider = o->GetComponent<Slider>(); slider && slider->IsInteractable()) {
    slider->SetValue(value);
    return true;
  }
  if (auto* bar = o->GetComponent<Scrollbar>(); bar && bar->IsInteractable()) {
    bar->SetValue(value);
    return true;
  }
  return false;
}

}  // namespace Widgets

}  // namespace eng
