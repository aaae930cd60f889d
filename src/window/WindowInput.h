#pragma once
// The window's events as the game's input. The mouse is one finger (id 0): pressing, dragging and
// releasing the left button become its touch phases. The guard is two fingers on a touchscreen, one
// holding the joystick and one more anywhere; holding the right button or Left Shift does the same
// with one hand: a finger (id 1) on a free spot where a tap throws nothing, and, unless the mouse is
// already holding the joystick, a finger (id 10) holding the joystick still at its centre. Both
// lift when the button or key is let go. Touchscreen fingers arrive as touches 2 to 9. Keys map to the game's key codes; the back key is Escape. Window pixels
// (y downward) become screen units (y upward) by the window's scale.
#include <SDL.h>

#include <array>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Vec2.h"

namespace eng {

class WidgetInput;

class WindowInput {
 public:
  static constexpr KeyCode kGuardKey = KeyCode::LeftShift;
  static constexpr int kFirstScreenFinger = 2;
  static constexpr int kGuardFinger = 1;
  static constexpr int kJoystickHoldFinger = 10;

  // scale: window pixels per screen unit.
  void SetView(float scale, int pixelWidth, int pixelHeight);
  Vec2 ToScreen(float pixelX, float pixelY) const;
  // Where the guard's fingers go: the joystick's area (empty: no joystick on screen) and a free spot.
  void SetGuardPlaces(const Rect& joystick, Vec2 freeSpot);

  // Passes one event on to the game's input and the widgets; true when it was input.
  bool Handle(const SDL_Event& event, InputSystem& input, WidgetInput* widgets);
  // Lifts every finger and key (the window lost the focus).
  void ReleaseAll(InputSystem& input);

  bool pointerDown() const { return left_; }
  Vec2 pointer() const { return mouse_; }

  // KeyCode::None for keys the game does not know.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  void SecondFinger(InputSystem& input, bool fromButton, bool down);

  float scale_ = 1;
  int pixelWidth_ = 1280, pixelHeight_ = 720;
  Vec2 mouse_;
  bool left_ = false;
  bool secondByButton_ = false, secondByKey_ = false;
  bool holdingJoystick_ = false;  // the guard's own finger on the joystick
  Rect joystick_;
  Vec2 freeSpot_;
  std::array<SDL_FingerID, 8> fingers_{};
  std::array<bool, 8> fingerUsed_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
};

}  // namespace eng
