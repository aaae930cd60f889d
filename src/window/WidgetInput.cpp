/*
 * Turns pointer, wheel and key events into calls on the widgets they concern, remembering between
 * events which slider, scroll bar and input field are held. PointerDown chooses all three from the
 * handler under the pointer, PointerMove drags until PointerUp lets go, and the field stays
 * focused until a press elsewhere or the end of the edit. Held widgets pass through Usable before
 * they are used. PlaceScrollContent and Back don't depend on what is held and search the world's
 * objects instead.
 */
#include "window/WidgetInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Scrollbar.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Widgets.h"

namespace eng {

namespace {
// A widget held across frames is only used while it is still there and usable.
template <class T>
T* Usable(T* w) {
  if (!w || w->gameObject()->destroyed() || !w->isActiveAndEnabled() || !w->IsInteractable()) return nullptr;
  return w;
}

void DragSlider(Slider& s, Vec2 at) {
  const auto* rt = s.GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  // The longer side decides the axis. On a slider at x 100 and 200 wide, a pointer at 150 gives
  // 0.25; the minimum of 1 keeps a flat rectangle from dividing by zero.
  const float t =
      r.width >= r.height ? (at.x - r.x) / std::max(r.width, 1.0f) : (at.y - r.y) / std::max(r.height, 1.0f);
  s.SetNormalizedValue(t);
}

void DragBar(Scrollbar& b, Vec2 at) {
  const auto* rt = b.GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const float size = Clamp01(b.size);
  if (r.width >= r.height) {
    // The handle's middle follows the pointer, and only the space it can travel counts: a bar 200
    // wide with size 0.25 has a handle of 50 and a travel of 150, so a pointer 100 along gives
    // (100 - 25) / 150 = 0.5.
    const float handle = r.width * size;
    b.SetValue((at.x - r.x - handle * 0.5f) / std::max(r.width - handle, 1.0f));
  } else {
    const float handle = r.height * size;
    b.SetValue((at.y - r.y - handle * 0.5f) / std::max(r.height - handle, 1.0f));
  }
}

bool SaysClose(std::string_view words) {
  std::string lower(words);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* w : {"close", "back", "exit"}) {
    // A match anywhere counts, so "CloseBtn" and "Go Back" both qualify.
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

bool TextSaysClose(const GameObject& o) {
  if (const auto* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled() && SaysClose(t->text)) return true;
  for (const Transform* child : o.transform().children()) {
    // A hidden child is skipped with everything below it, so words the player can't see don't
    // count.
    if (child->gameObject()->activeInHierarchy() && TextSaysClose(*child->gameObject())) return true;
  }
  return false;
}

// Removes the last UTF-8 character.
void PopCharacter(std::string& s) {
  if (s.empty()) return;
  // Steps back over continuation bytes to the lead byte: for the bytes 61 C3 A9 it goes from A9 to
  // C3, and the erase leaves 61.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}
}  // namespace

// The pointers are simply dropped; the edit isn't ended, so nothing is called on objects that are
// being unloaded.
void WidgetInput::OnSceneUnload() { slider_ = nullptr, bar_ = nullptr, field_ = nullptr; }

InputField* WidgetInput::focused() const { return Usable(field_); }

void WidgetInput::PointerDown(Vec2 at) {
  GameObject* target = world_.GetSystem<WidgetSystem>().HandlerAt(at);
  slider_ = Usable(target ? target->GetComponent<Slider>() : nullptr);
  bar_ = Usable(target ? target->GetComponent<Scrollbar>() : nullptr);
  // The value jumps to the pointer on the press itself, before any movement.
  if (slider_) DragSlider(*slider_, at);
  if (bar_) DragBar(*bar_, at);
  InputField* field = Usable(target ? target->GetComponent<InputField>() : nullptr);
  // Runs while field_ still holds the old field, since EndEdit works on that one. A press on the
  // focused field leaves its edit going.
  if (field != field_) EndEdit();
  field_ = field;
}

void WidgetInput::PointerMove(Vec2 at) {
  // A widget switched off during the drag is skipped but stays held, so the drag goes on if it
  // becomes usable before the release.
  if (Slider* s = Usable(slider_)) DragSlider(*s, at);
  if (Scrollbar* b = Usable(bar_)) DragBar(*b, at);
}

void WidgetInput::PointerUp() { slider_ = nullptr, bar_ = nullptr; }

ScrollRect* WidgetInput::ScrollAt(Vec2 at) const {
  if (GameObject* hit = world_.GetSystem<WidgetSystem>().RaycastAt(at)) {
    // What is hit may lie deep inside the content, so the scroll view is looked for among its
    // parents.
    if (auto* s = hit->GetComponentInParent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

void WidgetInput::Wheel(Vec2 at, float notches) {
  ScrollRect* s = ScrollAt(at);
  if (!s || !s->content || !s->vertical) return;
  const auto* view = s->GetComponent<RectTransform>();
  const auto* content = s->content->GetComponent<RectTransform>();
  if (!view || !content) return;
  const float extra = content->ScreenRect().height - view->ScreenRect().height;
  if (extra <= 0) return;
  // With content 600 high in a view of 400, 200 are hidden, and one notch of 40 moves the position
  // by 0.2.
  s->SetVerticalNormalizedPosition(s->verticalNormalizedPosition() + notches * kWheelStep / extra);
}

bool WidgetInput::TypeText(std::string_view utf8) {
  InputField* f = focused();
  if (!f) return false;
  f->SetText(f->text() + std::string(utf8));
  return true;
}

bool WidgetInput::EditKeyPressed(EditKey key) {
  InputField* f = focused();
  if (!f) return false;
  if (key == EditKey::Backspace) {
    std::string t = f->text();
    PopCharacter(t);
    f->SetText(t);
  } else {
    // Submit and Cancel are handled alike.
    EndEdit();
  }
  return true;
}

void WidgetInput::EndEdit() {
  InputField* f = focused();
  // Cleared first, so whatever runs from the field's EndEdit already finds no focus.
  field_ = nullptr;
  if (f) f->EndEdit();
}

void WidgetInput::PlaceScrollContent() {
  for (const auto& o : world_.AllObjects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    const auto* s = o->GetComponent<ScrollRect>();
    if (!s || !s->enabled() || !s->content || s->content->destroyed()) continue;
    const auto* view = o->GetComponent<RectTransform>();
    auto* content = s->content->GetComponent<RectTransform>();
    if (!view || !content) continue;
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const Vec2 p = s->normalizedPosition();
    // Position 0 lines up the left edges and 1 the right ones: content 300 wide in a view of 100
    // at x 0 belongs at -100 for 0.5. Only the difference to the present place is added, so
    // content already in place stays there.
    if (s->horizontal && c.width > v.width) content->anchoredPosition.x += v.x - p.x * (c.width - v.width) - c.x;
    if (s->vertical && c.height > v.height) content->anchoredPosition.y += v.y - p.y * (c.height - v.height) - c.y;
  }
}

bool WidgetInput::ClosesPanel(const GameObject& button) { return SaysClose(button.name) || TextSaysClose(button); }

bool WidgetInput::Back() {
  // The top one: the highest canvas order, then the last in scene order, as the painter draws.
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (const auto& o : world_.AllObjects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    auto* button = o->GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable() || !ClosesPanel(*o)) continue;
    if (!Widgets::GroupInteractable(*o) || !Widgets::GroupBlocksRaycasts(*o)) continue;
    const Canvas* canvas = o->GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    // Equal orders go to the later object, which is the one drawn on top.
    if (!best || canvas->sortingOrder >= bestOrder) {
      best = o.get();
      bestOrder = canvas->sortingOrder;
    }
  }
  if (!best) return false;
  PointerEventData e;
  if (const auto* rt = best->GetComponent<RectTransform>()) e.position = e.pressPosition = rt->ScreenRect().center();
  Widgets::PointerDown(*best, e);
  // A handler may hide the button, so each later step asks again whether it is still shown.
  if (best->activeInHierarchy()) Widgets::PointerUp(*best, e);
  return best->activeInHierarchy() && Widgets::Click(*best, e);
}

}  // namespace eng
