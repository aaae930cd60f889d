#pragma once
// The window's events as the game's input. The mouse is one finger (id 0): pressing, dragging and
// releasing the left button become its touch phases. A second finger (id 1), the one that raises
// the guard while the first holds the joystick, comes from the right button (at the pointer) or
// from holding Left Shift (at the middle of the right half of the screen). Touchscreen fingers
// arrive as touches 2 to 9. Keys map to the game's key codes; the back key is Escape. Window pixels
// (y downward) become screen units (y upward) by the window's scale.
#include <SDL.h>

#include <array>

#include "platform/Input.h"
#include "platform/Vec2.h"

namespace eng {

class WidgetInput;

class WindowInput {
 public:
  static constexpr KeyCode kGuardKey = KeyCode::LeftShift;
  static constexpr int kFirstScreenFinger = 2;

  // scale: window pixels per screen unit.
  void SetView(float scale, int pixelWidth, int pixelHeight);
  Vec2 ToScreen(float pixelX, float pixelY) const;

  // Passes one event on to the game's input and the widgets; true when it was input.
  bool Handle(const SDL_Event& event, InputSystem& input, WidgetInput* widgets);
  // Lifts every finger and key (the window lost the focus).
  void ReleaseAll(InputSystem& input);

  bool pointerDown() const { return left_; }
  Vec2 pointer() const { return mouse_; }

  // KeyCode::None for keys the game does not know.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  void SecondFinger(InputSystem& input, bool fromButton, bool down, Vec2 at);

  float scale_ = 1;
  int pixelWidth_ = 1280, pixelHeight_ = 720;
  Vec2 mouse_;
  bool left_ = false;
  bool secondByButton_ = false, secondByKey_ = false;
  std::array<SDL_FingerID, 8> fingers_{};
  std::array<bool, 8> fingerUsed_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
};

}  // namespace eng
