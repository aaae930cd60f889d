/*
 * Flattens a world's widgets into one list of draw commands, back to front. Collect sorts the
 * enabled canvases and sends Visit down each tree; Visit hands group alpha and the backdrop to the
 * children, and DrawObject adds an object's own commands before theirs, so children cover their
 * parent. The backdrop tells AddText what colour lies under the words, so that it can keep them
 * readable. Commands borrow pointers to objects, texts and cached labels, so they must be used
 * before any of these change or go.
 */
#include "window/WidgetPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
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
constexpr Color kTrack{0.15f, 0.15f, 0.18f, 0.75f};
constexpr Color kFill{0.92f, 0.92f, 0.95f, 1};
constexpr Color kFieldFace{0.86f, 0.86f, 0.88f, 1};
constexpr Color kFieldText{0.1f, 0.1f, 0.12f, 1};
constexpr float kEdge = 3;  // width of a default look's edge, in screen units

Color Times(const Color& c, const Color& t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }
Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}
// Green weighs far more than blue: pure green comes to about 0.72 and counts as light, pure blue
// to 0.07 and counts as dark.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// The untouched white of a new image: the data gave it no colour.
bool Untouched(const Color& c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f && c.a >= 0.999f; }

// The tint of a selectable's own image: pressed and switched-off looks.
Color StateTint(const Selectable* s, bool pressed) {
  // White leaves a colour unchanged when multiplied. The switched-off look is tested before the
  // pressed one, so a switched-off widget can't look pressed.
  if (!s) return {1, 1, 1, 1};
  if (!s->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (pressed) return {0.78f, 0.78f, 0.78f, 1};
  return {1, 1, 1, 1};
}

Rect FitAspect(const Rect& r, float w, float h) {
  if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
  // The smaller ratio makes both sides fit: a 200 by 100 picture in a 100 by 100 rectangle is
  // scaled by 0.5 to 100 by 50 and moved up by 25. Empty sizes have returned above, so nothing
  // divides by zero.
  const float s = std::min(r.width / w, r.height / h);
  const float fw = w * s, fh = h * s;
  return {r.x + (r.width - fw) * 0.5f, r.y + (r.height - fh) * 0.5f, fw, fh};
}

Rect Inset(const Rect& r, float by) {
  // The inset is at most a quarter of either side, so half of each always remains: 3 on a height
  // of 8 becomes 2 and leaves 4.
  const float b = std::min({by, r.width * 0.25f, r.height * 0.25f});
  return {r.x + b, r.y + b, r.width - 2 * b, r.height - 2 * b};
}

bool HoldsWidgets(const GameObject& object) {
  for (const Transform* child : object.transform().children()) {
    const GameObject& c = *child->gameObject();
    // Only direct children are looked at, and their own switch is enough because the object itself
    // is already known to be shown.
    if (c.activeSelf() && c.GetComponent<RectTransform>()) return true;
  }
  return false;
}

// A text with words below the object (itself included), shown.
bool HasText(const GameObject& object) {
  // A hidden object ends the search for its whole branch.
  if (!object.activeInHierarchy()) return false;
  if (const auto* t = object.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) return true;
  for (const Transform* child : object.transform().children()) {
    if (HasText(*child->gameObject())) return true;
  }
  return false;
}

// A shown text of a sibling written across the button's middle (a value beside its button).
bool SiblingTextOver(const GameObject& object, const Rect& r) {
  const Transform* parent = object.transform().parent();
  if (!parent) return false;
  const Vec2 c = r.center();
  for (const Transform* child : parent->children()) {
    const GameObject& s = *child->gameObject();
    if (&s == &object || !s.activeSelf()) continue;
    const auto* t = s.GetComponent<Text>();
    const auto* rt = s.GetComponent<RectTransform>();
    if (t && rt && t->enabled() && !t->text.empty() && rt->ScreenRect().Contains(c)) return true;
  }
  return false;
}

// How far into its clip the object's animator is, 0 to 1, while it plays one; -1 while it rests
// in its entry state, loops or has run its clip out.
float TransitionProgress(const Animator& animator) {
  const AnimatorController* ctrl = animator.runtimeAnimatorController();
  // Only the first layer is considered. The result of -1 is kept apart from 0, which means a clip
  // that has just begun.
  if (!animator.enabled() || !ctrl || ctrl->layers().empty()) return -1;
  const AnimatorLayerDef& layer = ctrl->layers().front();
  const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
  if (!info.valid() || info.loop || info.normalizedTime >= 1.0f) return -1;
  // The entry state's index is checked against the list before it is used.
  if (layer.entryState >= 0 && static_cast<size_t>(layer.entryState) < layer.states.size() &&
      info.IsName(layer.states[static_cast<size_t>(layer.entryState)].name)) {
    return -1;
  }
  return Clamp01(info.normalizedTime);
}
}  // namespace

// Splits a name into words, drops technical endings and joins the rest in capitals: "Btn_Buy_Coins
// (1)" splits into Btn, Buy, Coins and 1, and comes out as "BUY COINS".
std::string WidgetPainter::LabelOf(const std::string& name) {
  // Words: split at underscores, spaces and a capital after a small letter.
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_' || c == ' ' || c == '(' || c == ')' || c == '-') {
      flush();
      continue;
    }
    const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    // A change between letters and digits also cuts: "Level2Btn" becomes Level, 2 and Btn, and
    // ends as "LEVEL".
    if (!word.empty()) {
      const char prev = word.back();
      const bool prevDigit = std::isdigit(static_cast<unsigned char>(prev)) != 0;
      const bool nextLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
      const bool prevUpper = std::isupper(static_cast<unsigned char>(prev)) != 0;
      // "CloseBtn", "FPSBtn": a word starts at a capital after a small letter, or at the last
      // capital of a run when a small letter follows.
      if ((upper && (std::islower(static_cast<unsigned char>(prev)) || (prevUpper && nextLower))) ||
          digit != prevDigit) {
        flush();
      }
    }
    word += c;
  }
  flush();
  auto drop = [](const std::string& w) {
    std::string l;
    for (char c : w) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l == "btn" || l == "button" || l == "go" || l == "clone";
  };
  // Endings can be stacked, so this repeats until a real word is last. Numbers fall only here, at
  // the end: "Level2Map" keeps its 2. Stored words are never empty, so reading the first character
  // is valid.
  while (!words.empty() && (drop(words.back()) || std::isdigit(static_cast<unsigned char>(words.back()[0])))) {
    words.pop_back();
  }
  std::string out;
  for (const std::string& w : words) {
    if (drop(w)) continue;
    if (!out.empty()) out += ' ';
    for (char c : w) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // A name made up of dropped words alone, such as "Button (1)", is returned as it is.
  return out.empty() ? name : out;
}

const std::string& WidgetPainter::Label(const GameObject& object) {
  auto it = labels_.find(&object);
  // Draw commands keep the address of this string, so the map must not move its elements as it
  // grows. A renamed object keeps its first label until the labels are cleared.
  if (it == labels_.end()) it = labels_.emplace(&object, LabelOf(object.name)).first;
  return it->second;
}

void WidgetPainter::Collect(const World& world, const State& state) {
  draws_.clear();
  canvases_.clear();
  // Stored before the walk, because DrawObject reads the pressed and focused widgets from it.
  state_ = state;
  if (world.sceneLoads() != sceneLoads_) {
    labels_.clear();  // objects of the last scene are gone; their addresses may come back
    sceneLoads_ = world.sceneLoads();
  }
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
    // A nested canvas isn't reached through the outer one, so the alpha of the groups above it has
    // to be worked out here. Its backdrop starts empty.
    Visit(root, *c, parent ? Widgets::GroupAlpha(*parent->gameObject()) : 1.0f, {});
  }
}

void WidgetPainter::Visit(const GameObject& object, const Canvas& root, float alpha, Backdrop backdrop) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* own = object.GetComponent<Canvas>(); own && own != &root) return;  // drawn in its own turn
  if (const auto* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
    // A group of 0.5 inside another of 0.5 gives 0.25; one that ignores its parents starts over
    // with its own 0.5.
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  }
  // Zero doesn't end the walk, since a group further down may ignore its parents and still show.
  alpha = Clamp01(alpha);
  backdrop = DrawObject(object, alpha, backdrop);
  const auto* scroll = object.GetComponent<ScrollRect>();
  const auto* scrollRect = scroll && scroll->enabled() ? object.GetComponent<RectTransform>() : nullptr;
  // Pushed after the object's own drawing, so the clip applies to the children only. The same
  // pointer decides the pop, which keeps the two paired.
  if (scrollRect) Add(UiDraw::Kind::PushClip, scrollRect->ScreenRect(), {}, object);
  for (const Transform* child : object.transform().children()) Visit(*child->gameObject(), root, alpha, backdrop);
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

void WidgetPainter::AddFramed(const Rect& r, const Color& face, const Color& edge, float alpha,
                              const GameObject& object) {
  // The edge is a full rectangle under the face, not an outline. Its alpha is scaled by the
  // face's, so the border of a translucent panel fades with it.
  Add(UiDraw::Kind::Rect, r, Faded(edge, alpha * face.a), object);
  Add(UiDraw::Kind::Rect, Inset(r, kEdge), Faded(face, alpha), object);
}

void WidgetPainter::AddText(const Rect& r, const std::string* text, Color color, float fontSize,
                            const Backdrop& backdrop, const GameObject& object) {
  // Fully transparent words add no command.
  if (color.a <= 0) return;
  UiDraw d;
  d.kind = UiDraw::Kind::Text;
  d.rect = r;
  if (backdrop.set && backdrop.color.a > 0.5f) {
    // Too close to what it is written on: black on light, white on dark.
    const float back = Luminance(backdrop.color);
    // White words (1.0) on a face of 0.9 differ by only 0.1 and turn nearly black; on a face of
    // 0.3 they stay white. The alpha is kept, so fading still works.
    if (std::fabs(Luminance(color) - back) < 0.4f) {
      const float a = color.a;
      color = back > 0.5f ? Color{0.05f, 0.05f, 0.07f, a} : Color{1, 1, 1, a};
    }
  } else {
    // With no solid face behind the words, what they lie on is unknown, and a shadow provides the
    // contrast.
    d.shadow = true;
  }
  d.color = color;
  d.text = text;
  d.fontSize = fontSize;
  d.object = &object;
  draws_.push_back(d);
}

WidgetPainter::Backdrop WidgetPainter::DrawObject(const GameObject& object, float alpha, const Backdrop& below) {
  Backdrop backdrop = below;
  const auto* rt = object.GetComponent<RectTransform>();
  // Nothing is drawn, so the children still write on whatever lay below.
  if (!rt || !rt->enabled() || alpha <= 0.0f) return backdrop;
  const Rect r = rt->ScreenRect();
  const auto* selectable = object.GetComponent<Selectable>();
  // A disabled one counts as absent: it gets no state tint and no default look.
  if (selectable && !selectable->enabled()) selectable = nullptr;
  const bool pressed = state_.pressed == &object;
  const Color tint = StateTint(selectable, pressed);
  const bool button = dynamic_cast<const Button*>(selectable) != nullptr;
  // Asks for the component again because the pointer above was cleared for a disabled button,
  // which still needs its label.
  const bool anyButton = button || dynamic_cast<const Button*>(object.GetComponent<Selectable>()) != nullptr;
  bool face = false;  // a default button face was drawn

  const auto* image = object.GetComponent<Image>();
  if (image && image->enabled()) {
    const bool art = HasArt(image->sprite);
    const bool untouched = !art && Untouched(image->color);
    float shown = alpha;
    const auto* animator = art ? nullptr : object.GetComponent<Animator>();
    // An object that holds widgets is taken for a panel, not for a picture that is played.
    const bool transition = animator && !HoldsWidgets(object);
    if (transition) {
      // A picture played by its animator: only while the clip runs, in and out again.
      const float t = TransitionProgress(*animator);
      // The sine rises from 0 to full alpha halfway through the clip and falls back to 0 at its
      // end; a quarter of the way in it gives about 0.71.
      shown = t < 0 ? 0.0f : alpha * std::sin(kPi * t);
    }
    if (shown <= 0.0f) {
      // nothing to draw
    } else if (untouched && !transition && button) {
      // This case comes before the panel one, as a button with a text child also holds widgets and
      // would be framed as a panel.
      AddFramed(r, Times(kFace, tint), kFaceEdge, shown, object);
      // The state tint is left out here, so the words don't change colour when the button is
      // pressed.
      backdrop = {Faded(kFace, shown), true};
      face = true;
    } else if (untouched && !transition && HoldsWidgets(object)) {
      AddFramed(r, kPanel, kPanelEdge, shown, object);
      backdrop = {Faded(kPanel, shown), true};
    } else if (untouched && !transition && image->fillAmount() >= 1.0f) {
      // A small untouched image becomes a disc with a rim. A larger one draws nothing, as it would
      // cover what is behind it in plain white.
      if (std::max(r.width, r.height) <= kIconSize) {
        const float radius = std::min(r.width, r.height) * 0.5f;
        const Vec2 c = r.center();
        Add(UiDraw::Kind::Circle, {c.x, c.y, radius, 0}, Faded(Times(kIconEdge, tint), shown), object);
        Add(UiDraw::Kind::Circle, {c.x, c.y, radius * 0.8f, 0}, Faded(Times(kIcon, tint), shown), object);
      }
    } else {
      UiDraw d;
      d.kind = UiDraw::Kind::Rect;
      d.object = &object;
      d.sprite = art ? image->sprite : nullptr;
      // An untouched image gets this far outside a transition only when it is partly filled, and
      // then takes the icon colour in place of white.
      d.color = Faded(Times(untouched && !transition ? kIcon : image->color, tint), shown);
      d.rect = image->preserveAspect && art ? FitAspect(r, image->sprite->width, image->sprite->height) : r;
      const float fill = image->fillAmount();
      if (fill < 1.0f) {
        Rect& f = d.rect;
        if (f.width >= f.height) {
          // The picture is cropped, not squeezed: at a fill of 0.25 a 200 wide image draws 50 of
          // its width with the first quarter of the picture.
          const float w = f.width * fill;
          if (object.transform().localScale.x < 0) {
            // A negative x scale mirrors the bar, so it keeps its right end: at 0.25 of 200 it
            // moves by 150 and shows the picture from 0.75 on.
            f.x += f.width - w;
            d.uv = {1 - fill, 0, fill, 1};
          } else {
            d.uv = {0, 0, fill, 1};
          }
          f.width = w;
        } else {
          // A tall image fills from the bottom, since y grows upward.
          f.height *= fill;
          d.uv = {0, 0, 1, fill};
        }
      }
      if (d.rect.width > 0 && d.rect.height > 0 && d.color.a > 0) {
        draws_.push_back(d);
        // A partly filled image isn't passed on as backdrop, because words over it may lie on the
        // empty part.
        if (fill >= 1.0f) backdrop = {d.color, true};
        // A tinted button without art, switched off or not (a special not ready), still says what it is.
        face = anyButton && !art && !transition && fill >= 1.0f;
      }
    }
  } else if (selectable) {
    // Without a shown image, buttons and input fields get a default face here; sliders, bars and
    // toggles draw their parts further down.
    if (button) {
      AddFramed(r, Times(kFace, tint), kFaceEdge, alpha, object);
      backdrop = {Faded(kFace, alpha), true};
      face = true;
    } else if (dynamic_cast<const InputField*>(selectable)) {
      const Color c = Faded(Times(kFieldFace, tint), alpha);
      Add(UiDraw::Kind::Rect, r, c, object);
      backdrop = {c, true};
    }
  }
  if (face && !HasText(object) && !SiblingTextOver(object, r)) {
    // The label takes 45% of the height up to 40: a button 60 high gets 27, one 100 high gets 40.
    // Its white may still be turned dark by AddText.
    AddText(r, &Label(object), Faded({1, 1, 1, 1}, alpha), std::min(r.height * 0.45f, 40.0f), backdrop, object);
  }

  if (const auto* slider = dynamic_cast<const Slider*>(selectable)) {
    const float t = slider->normalizedValue();
    const bool wide = r.width >= r.height;
    // The track is the middle 30% of the short side: on a slider 20 high it is 6 high and starts 7
    // up.
    const Rect track = wide ? Rect{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f}
                            : Rect{r.x + r.width * 0.35f, r.y, r.width * 0.3f, r.height};
    Add(UiDraw::Kind::Rect, track, Faded(kTrack, alpha), object);
    Add(UiDraw::Kind::Rect,
        wide ? Rect{track.x, track.y, track.width * t, track.height}
             : Rect{track.x, track.y, track.width, track.height * t},
        Faded(kFill, alpha), object);
    const float side = wide ? r.height : r.width;
    // The square handle is centred on the value, so at either end half of it reaches past the
    // rectangle.
    const Rect handle = wide ? Rect{r.x + t * r.width - side * 0.5f, r.y, side, side}
                             : Rect{r.x, r.y + t * r.height - side * 0.5f, side, side};
    Add(UiDraw::Kind::Rect, handle, Faded(Times(kFieldFace, StateTint(slider, pressed)), alpha), object);
  } else if (const auto* bar = dynamic_cast<const Scrollbar*>(selectable)) {
    Add(UiDraw::Kind::Rect, r, Faded(kTrack, alpha), object);
    const float size = Clamp01(bar->size), v = bar->value();
    // Unlike the slider's, this handle stays inside: 200 wide with size 0.25, it starts at 150 for
    // the value 1 and ends at 200.
    const Rect handle = r.width >= r.height
                            ? Rect{r.x + (r.width - r.width * size) * v, r.y, r.width * size, r.height}
                            : Rect{r.x, r.y + (r.height - r.height * size) * v, r.width, r.height * size};
    Add(UiDraw::Kind::Rect, handle, Faded(Times(kFieldFace, StateTint(bar, pressed)), alpha), object);
  } else if (const auto* toggle = dynamic_cast<const Toggle*>(selectable)) {
    const float side = std::min(r.width, r.height);
    // The box sits at the left, centred in height, which leaves the rest of a wide toggle to its
    // label.
    const Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
    Add(UiDraw::Kind::Rect, box, Faded(Times(kFieldFace, StateTint(toggle, pressed)), alpha), object);
    if (toggle->isOn()) {
      // On a box of 50 the mark is inset by 11 and is 28 wide.
      const float inset = side * 0.22f;
      Add(UiDraw::Kind::Rect, {box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, Faded(kTrack, alpha),
          object);
    }
  } else if (const auto* field = dynamic_cast<const InputField*>(selectable)) {
    const Text* shown = field->textComponent;
    const auto* shownRect = shown ? shown->GetComponent<RectTransform>() : nullptr;
    // A field with a text component leaves the words to that component's own object.
    if (!shown) AddText(r, &field->text(), Faded(kFieldText, alpha), 14.0f, backdrop, object);
    if (state_.focused == field) {
      UiDraw d;
      d.kind = UiDraw::Kind::Caret;
      // The caret takes its rectangle and size from the component that shows the words, so that it
      // wraps and centres as they do.
      d.rect = shownRect ? shownRect->ScreenRect() : r;
      d.color = Faded(shown ? shown->color : kFieldText, alpha);
      d.text = &field->text();
      d.fontSize = shown ? static_cast<float>(shown->fontSize) : 14.0f;
      d.object = &object;
      draws_.push_back(d);
    }
  }

  if (const auto* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
    // Comes after the object's own image or face, so the words lie on top and are checked against
    // that backdrop.
    AddText(r, &text->text, Faded(text->color, alpha), static_cast<float>(text->fontSize), backdrop, object);
  }

  if (const auto* stick = object.GetComponent<Joystick>(); stick && stick->enabled() && stick->visible) {
    const Rect area = stick->area();
    // A radius that isn't positive falls back to half the shorter side of the area.
    const float radius = stick->radius > 0 ? stick->radius : std::min(area.width, area.height) * 0.5f;
    const Vec2 base = area.center();
    // Any image component, even a disabled one, takes the place of this ring.
    if (!image) Add(UiDraw::Kind::Circle, {base.x, base.y, radius, 0}, Faded({1, 1, 1, 0.25f}, alpha), object);
    // The position is in units of the radius: at (1, 0) with base x 100 and radius 50 the knob's
    // centre is at 150, on the rim.
    const Vec2 at = base + stick->position() * radius;
    Add(UiDraw::Kind::Circle, {at.x, at.y, radius * 0.4f, 0}, Faded({1, 1, 1, 0.6f}, alpha), object);
  }
  return backdrop;
}

}  // namespace eng
