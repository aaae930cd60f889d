#pragma once
// What the window draws of the interface, gathered each frame from the widget tree as flat
// commands in screen units (origin bottom-left, as RectTransform lays out):
//   canvases in order of sortingOrder (ties: scene order); within one, parents before children and
//   earlier siblings before later ones, as the widget system orders touches. A nested canvas draws
//   in its own turn; a disabled one draws nothing. Canvas groups multiply the alpha of everything
//   below them.
//   An image with art is its sprite's picture in its colour. Without art (no sprite, or a sprite
//   without a picture) an image with a colour of its own is its rectangle in that colour; one left
//   at the untouched white says nothing, so it gets the readable default look of what it is: a
//   button a dark face with a light edge, a panel holding other widgets a dark backdrop, a small
//   image a round icon, anything else nothing at all (a full-screen picture with no art is not a
//   white screen). An image without art run by an animator (a transition, a flash) shows only
//   while its animator plays a clip, fading in and out over it. A fill amount below 1 keeps that
//   part of an image, from the left along a wide one (from the right when mirrored by a negative x
//   scale), from the bottom along a tall one.
//   Texts are centred in their rectangle. A text over a backdrop too close to its own colour is
//   drawn black or white instead; one over no backdrop gets a shadow, for the 3D view behind it. A
//   button with no text below it is labelled with its name ("CloseBtn" reads "CLOSE").
//   Buttons, toggles, sliders, scroll bars and input fields without an image of their own get a
//   face; a selectable's image is tinted grey while it is pressed and grey and half transparent
//   while not interactable. Scroll views clip their content. Visible joysticks show their handle.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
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
  bool shadow = false;  // Text: drawn over the 3D view, so it gets a shadow
  const GameObject* object = nullptr;
};

class WidgetPainter {
 public:
  struct State {
    const GameObject* pressed = nullptr;  // the widget under a held finger
    const InputField* focused = nullptr;  // the field being typed into
  };

  // The colours of the default looks.
  static constexpr Color kFace{0.16f, 0.2f, 0.3f, 0.95f};
  static constexpr Color kFaceEdge{0.78f, 0.82f, 0.9f, 1};
  static constexpr Color kPanel{0.06f, 0.07f, 0.1f, 0.9f};
  static constexpr Color kPanelEdge{0.38f, 0.42f, 0.52f, 1};
  static constexpr Color kIcon{0.84f, 0.86f, 0.92f, 1};
  static constexpr Color kIconEdge{0.1f, 0.1f, 0.14f, 1};
  static constexpr float kIconSize = 200;  // an image without art up to this size is an icon

  // Whether a sprite has a picture to draw; without a check every sprite counts as art-less.
  void SetArtCheck(std::function<bool(const Sprite*)> check) { hasArt_ = std::move(check); }

  void Collect(const World& world, const State& state);
  const std::vector<UiDraw>& draws() const { return draws_; }

  // The label a button without text shows: its name in capitals without "Btn", "Button" and
  // "GO" and trailing numbers, its words split at capitals and underscores.
  static std::string LabelOf(const std::string& name);

 private:
  // What an object drew under its children: their backdrop for text contrast.
  struct Backdrop {
    Color color;
    bool set = false;
  };
  void Visit(const GameObject& object, const Canvas& root, float alpha, Backdrop backdrop);
  Backdrop DrawObject(const GameObject& object, float alpha, const Backdrop& backdrop);
  void Add(UiDraw::Kind kind, const Rect& rect, const Color& color, const GameObject& object);
  void AddFramed(const Rect& r, const Color& face, const Color& edge, float alpha, const GameObject& object);
  void AddText(const Rect& r, const std::string* text, Color color, float fontSize, const Backdrop& backdrop,
               const GameObject& object);
  bool HasArt(const Sprite* sprite) const { return sprite && hasArt_ && hasArt_(sprite); }
  const std::string& Label(const GameObject& object);

  std::vector<UiDraw> draws_;
  std::vector<const Canvas*> canvases_;
  State state_;
  std::function<bool(const Sprite*)> hasArt_;
  // Labels made from names, per object of the current scene.
  std::unordered_map<const GameObject*, std::string> labels_;
  long sceneLoads_ = -1;
};

}  // namespace eng
