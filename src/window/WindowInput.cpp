/*
 * Turns SDL events into touches, mouse states and key presses for the game's input, and into
 * pointer, wheel, text and edit calls for the widgets. Handle converts positions with the scale
 * and size given to SetView, so that has to follow the window's size. The right button and the
 * guard key meet in SecondFinger, which uses the places last given to SetGuardPlaces. What is down
 * is remembered between events, and ReleaseAll lifts from that memory.
 */
#include "window/WindowInput.h"

#include "window/WidgetInput.h"

namespace eng {

void WindowInput::SetView(float scale, int pixelWidth, int pixelHeight) {
  // Positions are divided by the scale, so zero or a negative one becomes 1.
  scale_ = scale > 0 ? scale : 1.0f;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
}

Vec2 WindowInput::ToScreen(float pixelX, float pixelY) const {
  // With a height of 720 and a scale of 2, pixel (200, 120) becomes (100, 300): x is 200 / 2, y is
  // (720 - 120) / 2.
  return {pixelX / scale_, (static_cast<float>(pixelHeight_) - pixelY) / scale_};
}

KeyCode WindowInput::MapKey(SDL_Keycode key) {
  // Letters, digits and function keys map by their distance from the first of their range, so
  // KeyCode must keep each range unbroken and in SDL's order: SDLK_c gives KeyCode::A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    default:
      return KeyCode::None;
  }
}

void WindowInput::SetGuardPlaces(const Rect& joystick, Vec2 freeSpot) {
  joystick_ = joystick;
  freeSpot_ = freeSpot;
}

// Acts only when the two sources together change between none held and some held. With the right
// button down, pressing the key as well adds no touch, and letting go of one keeps the fingers
// down until the other is up too.
void WindowInput::SecondFinger(InputSystem& input, bool fromButton, bool down) {
  const bool before = secondByButton_ || secondByKey_;
  (fromButton ? secondByButton_ : secondByKey_) = down;
  const bool after = secondByButton_ || secondByKey_;
  if (!before && after) {
    // A mouse already pressing inside the joystick is the holding finger itself, so only the guard
    // finger is added. An empty joystick area gets no holding finger either.
    const bool mouseOnStick = left_ && joystick_.Contains(mouse_);
    if (!mouseOnStick && joystick_.width > 0 && joystick_.height > 0) {
      input.InjectTouch(kJoystickHoldFinger, TouchPhase::Began, joystick_.center());
      holdingJoystick_ = true;
    }
    input.InjectTouch(kGuardFinger, TouchPhase::Began, freeSpot_);
  } else if (before && !after) {
    input.InjectTouch(kGuardFinger, TouchPhase::Ended, freeSpot_);
    // The flag, not the mouse's present place, decides this: the mouse may have moved on or off
    // the joystick since the guard began.
    if (holdingJoystick_) input.InjectTouch(kJoystickHoldFinger, TouchPhase::Ended, joystick_.center());
    holdingJoystick_ = false;
  }
}

bool WindowInput::Handle(const SDL_Event& e, InputSystem& input, WidgetInput* widgets) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // a touchscreen finger, handled as such
      mouse_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        left_ = down;
        input.InjectMouse(mouse_, down);
        if (widgets) down ? widgets->PointerDown(mouse_) : widgets->PointerUp();
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        SecondFinger(input, true, down);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      mouse_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Motion repeats the remembered button state, so moving neither presses nor releases.
      input.InjectMouse(mouse_, left_);
      if (left_ && widgets) widgets->PointerMove(mouse_);
      return true;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      if (widgets) {
        // A flipped wheel reports its steps with the opposite sign; negating them gives the
        // widgets one direction for both kinds.
        const float notches = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        widgets->Wheel(mouse_, notches);
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, not pixels. In a 1280 by 720 window
      // at scale 2, (0.25, 0.25) becomes (160, 270).
      const Vec2 at{e.tfinger.x * static_cast<float>(pixelWidth_) / scale_,
                    (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_) / scale_};
      int slot = -1;
      for (size_t i = 0; i < fingers_.size(); ++i) {
        // A lifted finger's id stays in its slot, so the used flag must be checked too. The slot
        // gives SDL's arbitrary id a small touch number that stays the same until the finger
        // lifts.
        if (fingerUsed_[i] && fingers_[i] == e.tfinger.fingerId) slot = static_cast<int>(i);
      }
      if (e.type == SDL_FINGERDOWN && slot < 0) {
        for (size_t i = 0; i < fingers_.size() && slot < 0; ++i) {
          if (!fingerUsed_[i]) {
            slot = static_cast<int>(i);
            fingerUsed_[i] = true;
            fingers_[i] = e.tfinger.fingerId;
          }
        }
        if (slot < 0) return false;  // more fingers than the game follows
        input.InjectTouch(kFirstScreenFinger + slot, TouchPhase::Began, at);
        return true;
      }
      // Moves and lifts of a finger without a slot, such as a ninth one or one already cancelled
      // by ReleaseAll, are dropped.
      if (slot < 0) return false;
      if (e.type == SDL_FINGERUP) {
        input.InjectTouch(kFirstScreenFinger + slot, TouchPhase::Ended, at);
        fingerUsed_[static_cast<size_t>(slot)] = false;
      } else {
        input.InjectTouch(kFirstScreenFinger + slot, TouchPhase::Moved, at);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode sym = e.key.keysym.sym;
      // Only presses are kept from the game. Releases go on below, so a key held since before the
      // field took the focus is still let go.
      if (down && widgets) {
        const bool edit = sym == SDLK_BACKSPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE;
        if (widgets->focused()) {
          // Keys belong to the field while it is being typed into.
          if (edit) {
            widgets->EditKeyPressed(sym == SDLK_BACKSPACE ? WidgetInput::EditKey::Backspace
                                    : sym == SDLK_ESCAPE  ? WidgetInput::EditKey::Cancel
                                                          : WidgetInput::EditKey::Submit);
          }
          return true;
        }
      }
      const KeyCode key = MapKey(sym);
      if (key == KeyCode::None) return false;
      const auto k = static_cast<size_t>(key);
      // This also drops the release of a key whose press went to a text field, as it was never
      // marked held.
      if (held_[k] == down) return true;  // key repeat
      held_[k] = down;
      down ? input.PressKey(key) : input.ReleaseKey(key);
      // Reached once per press, and not while a field is focused: there Escape cancels the editing
      // instead.
      if (down && key == KeyCode::Escape && widgets) widgets->Back();
      if (key == kGuardKey) {
        SecondFinger(input, false, down);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      return widgets && widgets->TypeText(e.text.text);
    default:
      return false;
  }
}

// Touches end as Canceled rather than Ended. Clearing the slots and held keys as well means that a
// finger or key release arriving later finds nothing to lift a second time.
void WindowInput::ReleaseAll(InputSystem& input) {
  if (left_) input.InjectMouse(mouse_, false);
  left_ = false;
  if (secondByButton_ || secondByKey_) input.InjectTouch(kGuardFinger, TouchPhase::Canceled, freeSpot_);
  if (holdingJoystick_) input.InjectTouch(kJoystickHoldFinger, TouchPhase::Canceled, joystick_.center());
  secondByButton_ = secondByKey_ = holdingJoystick_ = false;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    // Finger positions aren't stored, so the last mouse position is passed instead.
    if (fingerUsed_[i]) input.InjectTouch(kFirstScreenFinger + static_cast<int>(i), TouchPhase::Canceled, mouse_);
    fingerUsed_[i] = false;
  }
  for (size_t k = 0; k < held_.size(); ++k) {
    if (held_[k]) input.ReleaseKey(static_cast<KeyCode>(k));
    held_[k] = false;
  }
}

}  // namespace eng
