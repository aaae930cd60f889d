#pragma once
// The on-screen joystick. A finger that lands in its area takes it; while that finger stays down
// the handle follows it, up to `radius` pixels from the base: position() is the handle's offset
// as -1..1 per axis (inside the unit circle), distance() its length from 0 at the base to 1 at the
// rim. The base is the area's centre, or where the finger landed when `floating`. The joystick
// lets go when the finger lifts, on Reset, when hidden and when its object is switched off.
// The area is the object's RectTransform; without one, the lower-left quarter of the screen.
// The game finds it by object name ("Movement").
#include <string_view>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {

class InputSystem;
class World;

class Joystick : public Component {
  MMA_COMPONENT(Joystick)
  bool floating = false;
  float radius = 0.0f;  // pixels; 0: half the area's smaller side
  bool visible = true;

  void OnEnable() override;
  void OnDisable() override;

  Vec2 position() const { return position_; }
  float distance() const { return distance_; }
  bool isTouched() const { return finger_ >= 0; }

  // Lets go and centres the handle; a finger still down must land again to take it.
  void Reset();
  void Show();
  void Hide();
  // Takes the area from the layout again (after the screen or the layout changed).
  void UpdatePlacement();
  Rect area() const { return area_; }

  // Follows the touches of this frame; the input system calls it right after making them.
  void Track(const InputSystem& input);

  // The joystick on the object of that name in a world, hidden or not; nullptr when there is none.
  static Joystick* Find(World& world, std::string_view name);
  static Joystick* Find(std::string_view name);

 private:
  void Follow(Vec2 point);

  int finger_ = -1;
  Vec2 base_;
  Vec2 position_;
  float distance_ = 0.0f;
  Rect area_;
  int placedWidth_ = 0, placedHeight_ = 0;
};

}  // namespace eng
