#pragma once
// The headless interface: widgets are components on objects with a RectTransform; touches reach
// them as a renderer's event system would deliver them.
//   A touch that begins over a widget finds the top-most raycast target under it (an enabled image
//   or text with raycastTarget, or a selectable): higher canvas sortingOrder first, then later in
//   the hierarchy's drawing order (children over parents, later siblings over earlier ones). The
//   nearest of that object and its parents that has a selectable or a PointerHandler gets the
//   press: OnPointerDown now, OnPointerUp when the finger lifts, and the click when it lifts over
//   the same object (a Canceled touch gives no click).
//   Canvas groups above an object multiply its alpha; one with interactable off makes the
//   selectables below it unclickable, one with blocksRaycasts off lets touches through.
// Pointer handlers run on active objects and enabled components even when the selectable there is
// not interactable; only the click needs an interactable selectable.
#include <array>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Vec2.h"
#include "platform/World.h"

namespace eng {

class RectTransform;

struct PointerEventData {
  int pointerId = -1;
  Vec2 position;
  Vec2 pressPosition;
};

// Mixed into a component that wants the presses on its object's widget.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) {}
  virtual void OnPointerUp(const PointerEventData& event) {}
  virtual void OnPointerClick(const PointerEventData& event) {}
};

class WidgetSystem : public System {
 public:
  explicit WidgetSystem(World& world);

  void BeginFrame() override;
  void OnSceneUnload() override;

  void AddRect(RectTransform* rect);
  // Room for every rect of a loaded scene, so a panel shown later registers without allocating.
  void ReserveRects(size_t count) { rects_.reserve(count); }
  void RemoveRect(RectTransform* rect);

  // The top-most raycast target at a screen point; nullptr when none.
  GameObject* RaycastAt(Vec2 point) const;
  // The object a tap at a screen point presses (see above); nullptr when none.
  GameObject* HandlerAt(Vec2 point) const;

 private:
  struct Press {
    int finger = -1;
    GameObject* target = nullptr;
    Vec2 at;
  };

  World& world_;
  const InputSystem& input_;
  std::vector<RectTransform*> rects_;
  std::array<Press, Input::kMaxTouches> presses_{};
};

namespace Widgets {
// Presses the widget at a name or path as a tap on it would (pointer down, pointer up, click),
// without looking at what covers it (but a canvas switched off, or a canvas group that lets
// touches through, keeps it from the press). True when an active, interactable selectable there clicked,
// or, for an object without a selectable, when a pointer handler took the press.
bool Press(World& world, std::string_view nameOrPath);
// Types into the input field at a name or path and ends the edit; false when there is no active,
// interactable one.
bool EnterText(World& world, std::string_view nameOrPath, std::string_view text);
// Moves the slider or scroll bar at a name or path to a value as a drag would (its change event
// fires); false when there is none or it takes no input.
bool Slide(World& world, std::string_view nameOrPath, float value);

// What the canvas groups above an object (and on it) make of it.
float GroupAlpha(const GameObject& object);
bool GroupInteractable(const GameObject& object);
bool GroupBlocksRaycasts(const GameObject& object);

// The object that takes a press aimed at `object`: it or its nearest parent with a selectable or
// a pointer handler.
GameObject* PressTarget(GameObject& object);
void PointerDown(GameObject& target, const PointerEventData& event);
void PointerUp(GameObject& target, const PointerEventData& event);
// Runs the click of the target's selectables and pointer handlers; see Press for the result.
bool Click(GameObject& target, const PointerEventData& event);
}  // namespace Widgets

}  // namespace eng
