#include "window/WidgetPainter.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Joystick.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Scrollbar.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace eng {

namespace {
constexpr Color kFace{0.86f, 0.86f, 0.88f, 1};
constexpr Color kTrack{0.15f, 0.15f, 0.18f, 0.75f};
constexpr Color kFill{0.92f, 0.92f, 0.95f, 1};
constexpr Color kFieldText{0.1f, 0.1f, 0.12f, 1};

Color Times(const Color& c, const Color& t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }
Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// The tint of a selectable's own image: pressed and switched-off looks.
Color StateTint(const Selectable* s, bool pressed) {
  if (!s) return {1, 1, 1, 1};
  if (!s->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (pressed) return {0.78f, 0.78f, 0.78f, 1};
  return {1, 1, 1, 1};
}

Rect FitAspect(const Rect& r, float w, float h) {
  if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float s = std::min(r.width / w, r.height / h);
  const float fw = w * s, fh = h * s;
  return {r.x + (r.width - fw) * 0.5f, r.y + (r.height - fh) * 0.5f, fw, fh};
}
}  // namespace

void WidgetPainter::Collect(const World& world, const State& state) {
  draws_.clear();
  canvases_.clear();
  state_ = state;
  for (const auto& o : world.AllObjects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    const Canvas* c = o->GetComponent<Canvas>();
    if (c && c->enabled()) canvases_.push_back(c);
  }
  // A handful of canvases: an insertion sort keeps scene order among equal sorting orders.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
  for (const Canvas* c : canvases_) {
    const GameObject& root = *c->gameObject();
    const Transform* parent = root.transform().parent();
    Visit(root, *c, parent ? Widgets::GroupAlpha(*parent->gameObject()) : 1.0f);
  }
}

void WidgetPainter::Visit(const GameObject& object, const Canvas& root, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* own = object.GetComponent<Canvas>(); own && own != &root) return;  // drawn in its own turn
  if (const auto* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  }
  alpha = Clamp01(alpha);
  DrawObject(object, alpha);
  const auto* scroll = object.GetComponent<ScrollRect>();
  const auto* scrollRect = scroll && scroll->enabled() ? object.GetComponent<RectTransform>() : nullptr;
  if (scrollRect) Add(UiDraw::Kind::PushClip, scrollRect->ScreenRect(), {}, object);
  for (const Transform* child : object.transform().children()) Visit(*child->gameObject(), root, alpha);
  if (scrollRect) Add(UiDraw::Kind::PopClip, {}, {}, object);
}

void WidgetPainter::Add(UiDraw::Kind kind, const Rect& rect, const Color& color, const GameObject& object) {
  UiDraw d;
  d.kind = kind;
  d.rect = rect;
  d.color = color;
  d.object = &object;
  draws_.push_back(d);
}

void WidgetPainter::DrawObject(const GameObject& object, float alpha) {
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt || !rt->enabled() || alpha <= 0.0f) return;
  const Rect r = rt->ScreenRect();
  const auto* selectable = object.GetComponent<Selectable>();
  if (selectable && !selectable->enabled()) selectable = nullptr;
  const bool pressed = state_.pressed == &object;

  const auto* image = object.GetComponent<Image>();
  if (image && image->enabled()) {
    UiDraw d;
    d.kind = UiDraw::Kind::Rect;
    d.object = &object;
    d.sprite = image->sprite;
    d.color = Faded(Times(image->color, StateTint(selectable, pressed)), alpha);
    d.rect = image->preserveAspect && image->sprite ? FitAspect(r, image->sprite->width, image->sprite->height) : r;
    const float fill = image->fillAmount();
    if (fill < 1.0f) {
      Rect& f = d.rect;
      if (f.width >= f.height) {
        const float w = f.width * fill;
        if (object.transform().localScale.x < 0) {
          f.x += f.width - w;
          d.uv = {1 - fill, 0, fill, 1};
        } else {
          d.uv = {0, 0, fill, 1};
        }
        f.width = w;
      } else {
        f.height *= fill;
        d.uv = {0, 0, 1, fill};
      }
    }
    if (d.rect.width > 0 && d.rect.height > 0 && d.color.a > 0) draws_.push_back(d);
  } else if (selectable) {
    const Color face = Faded(Times(kFace, StateTint(selectable, pressed)), alpha);
    if (dynamic_cast<const Button*>(selectable) || dynamic_cast<const InputField*>(selectable)) {
      Add(UiDraw::Kind::Rect, r, face, object);
    }
  }

  if (const auto* slider = dynamic_cast<const Slider*>(selectable)) {
    const float t = slider->normalizedValue();
    const bool wide = r.width >= r.height;
    const Rect track = wide ? Rect{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f}
                            : Rect{r.x + r.width * 0.35f, r.y, r.width * 0.3f, r.height};
    Add(UiDraw::Kind::Rect, track, Faded(kTrack, alpha), object);
    Add(UiDraw::Kind::Rect,
        wide ? Rect{track.x, track.y, track.width * t, track.height}
             : Rect{track.x, track.y, track.width, track.height * t},
        Faded(kFill, alpha), object);
    const float side = wide ? r.height : r.width;
    const Rect handle = wide ? Rect{r.x + t * r.width - side * 0.5f, r.y, side, side}
                             : Rect{r.x, r.y + t * r.height - side * 0.5f, side, side};
    Add(UiDraw::Kind::Rect, handle, Faded(Times(kFace, StateTint(slider, pressed)), alpha), object);
  } else if (const auto* bar = dynamic_cast<const Scrollbar*>(selectable)) {
    Add(UiDraw::Kind::Rect, r, Faded(kTrack, alpha), object);
    const float size = Clamp01(bar->size), v = bar->value();
    const Rect handle = r.width >= r.height
                            ? Rect{r.x + (r.width - r.width * size) * v, r.y, r.width * size, r.height}
                            : Rect{r.x, r.y + (r.height - r.height * size) * v, r.width, r.height * size};
    Add(UiDraw::Kind::Rect, handle, Faded(Times(kFace, StateTint(bar, pressed)), alpha), object);
  } else if (const auto* toggle = dynamic_cast<const Toggle*>(selectable)) {
    const float side = std::min(r.width, r.height);
    const Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
    Add(UiDraw::Kind::Rect, box, Faded(Times(kFace, StateTint(toggle, pressed)), alpha), object);
    if (toggle->isOn()) {
      const float inset = side * 0.22f;
      Add(UiDraw::Kind::Rect, {box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, Faded(kTrack, alpha),
          object);
    }
  } else if (const auto* field = dynamic_cast<const InputField*>(selectable)) {
    const Text* shown = field->textComponent;
    const auto* shownRect = shown ? shown->GetComponent<RectTransform>() : nullptr;
    if (!shown) {
      UiDraw d;
      d.kind = UiDraw::Kind::Text;
      d.rect = r;
      d.color = Faded(kFieldText, alpha);
      d.text = &field->text();
      d.object = &object;
      draws_.push_back(d);
    }
    if (state_.focused == field) {
      UiDraw d;
      d.kind = UiDraw::Kind::Caret;
      d.rect = shownRect ? shownRect->ScreenRect() : r;
      d.color = Faded(shown ? shown->color : kFieldText, alpha);
      d.text = &field->text();
      d.fontSize = shown ? static_cast<float>(shown->fontSize) : 14.0f;
      d.object = &object;
      draws_.push_back(d);
    }
  }

  if (const auto* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.rect = r;
    d.color = Faded(text->color, alpha);
    d.text = &text->text;
    d.fontSize = static_cast<float>(text->fontSize);
    d.object = &object;
    if (d.color.a > 0) draws_.push_back(d);
  }

  if (const auto* stick = object.GetComponent<Joystick>(); stick && stick->enabled() && stick->visible) {
    const Rect area = stick->area();
    const float radius = stick->radius > 0 ? stick->radius : std::min(area.width, area.height) * 0.5f;
    const Vec2 base = area.center();
    if (!image) Add(UiDraw::Kind::Circle, {base.x, base.y, radius, 0}, Faded({1, 1, 1, 0.25f}, alpha), object);
    const Vec2 at = base + stick->position() * radius;
    Add(UiDraw::Kind::Circle, {at.x, at.y, radius * 0.4f, 0}, Faded({1, 1, 1, 0.6f}, alpha), object);
  }
}

}  // namespace eng
