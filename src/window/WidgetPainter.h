#pragma once
// What the window draws of the interface, gathered each frame from the widget tree as flat
// commands in screen units (origin bottom-left, as RectTransform lays out):
//   canvases in order of sortingOrder (ties: scene order); within one, parents before children and
//   earlier siblings before later ones, as the widget system orders touches. A nested canvas draws
//   in its own turn; a disabled one draws nothing. Canvas groups multiply the alpha of everything
//   below them.
//   An image is its rectangle in its colour (its sprite's picture where there is one); a fill
//   amount below 1 keeps that part of it, from the left along a wide image (from the right when the
//   image is mirrored by a negative x scale), from the bottom along a tall one.
//   Texts are centred in their rectangle. Buttons, toggles, sliders, scroll bars and input fields
//   without an image of their own get a plain face; a selectable's image is tinted grey while it
//   is pressed and grey and half transparent while not interactable. Scroll views clip their
//   content. Visible joysticks show their handle.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Vec2.h"

namespace eng {

class Canvas;
class GameObject;
class InputField;
class World;
struct Sprite;

struct UiDraw {
  enum class Kind : std::uint8_t { Rect, Circle, Text, Caret, PushClip, PopClip };
  Kind kind = Kind::Rect;
  Rect rect;  // Circle: centre at rect.x, rect.y and radius in rect.width
  Color color;
  const Sprite* sprite = nullptr;
  Rect uv{0, 0, 1, 1};  // the part of the sprite's picture shown (fill amounts)
  const std::string* text = nullptr;
  float fontSize = 14;
  const GameObject* object = nullptr;
};

class WidgetPainter {
 public:
  struct State {
    const GameObject* pressed = nullptr;  // the widget under a held finger
    const InputField* focused = nullptr;  // the field being typed into
  };

  void Collect(const World& world, const State& state);
  const std::vector<UiDraw>& draws() const { return draws_; }

 private:
  void Visit(const GameObject& object, const Canvas& root, float alpha);
  void DrawObject(const GameObject& object, float alpha);
  void Add(UiDraw::Kind kind, const Rect& rect, const Color& color, const GameObject& object);

  std::vector<UiDraw> draws_;
  std::vector<const Canvas*> canvases_;
  State state_;
};

}  // namespace eng
