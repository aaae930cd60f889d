/*
 * Turns the frame's touches into a stick position by remembering the one finger that holds it and
 * measuring that finger's offset from a base point. Enabling registers the joystick with the input
 * system, which then drives Track; disabling lets go and unregisters. Track either follows the
 * held finger or looks for a new one, and Follow computes the offset for both.
 */
#include "platform/Joystick.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"

namespace eng {

MMA_REGISTER_COMPONENT(Joystick) {
  b.Field("floating", &Joystick::floating).Field("radius", &Joystick::radius).Field("visible", &Joystick::visible);
  b.Method("Reset", &Joystick::Reset).Method("Show", &Joystick::Show).Method("Hide", &Joystick::Hide);
  b.Method("UpdatePlacement", &Joystick::UpdatePlacement);
}

void Joystick::OnEnable() {
  Reset();
  UpdatePlacement();
  gameObject()->world().GetSystem<InputSystem>().AddJoystick(this);
}

void Joystick::OnDisable() {
  Reset();
  gameObject()->world().GetSystem<InputSystem>().RemoveJoystick(this);
}

void Joystick::Reset() {
  finger_ = -1;
  position_ = {};
  distance_ = 0.0f;
}

void Joystick::Show() {
  visible = true;
  UpdatePlacement();
}

void Joystick::Hide() {
  visible = false;
  Reset();
}

void Joystick::UpdatePlacement() {
  placedWidth_ = Screen::width();
  placedHeight_ = Screen::height();
  if (const auto* r = GetComponent<RectTransform>()) {
    area_ = r->ScreenRect();
  } else {
    area_ = {0, 0, placedWidth_ * 0.5f, placedHeight_ * 0.5f};
  }
}

void Joystick::Follow(Vec2 point) {
  // A 960 by 540 area without a radius gives a reach of 270; the floor of 1 avoids dividing by
  // zero on an empty area.
  const float reach = radius > 0.0f ? radius : std::max(1.0f, 0.5f * std::min(area_.width, area_.height));
  Vec2 axis = (point - base_) / reach;
  float length = axis.Length();
  // Dividing by the length keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
  if (length > 1.0f) {
    axis = axis / length;
    length = 1.0f;
  }
  position_ = axis;
  distance_ = length;
}

void Joystick::Track(const InputSystem& input) {
  if (!visible) {
    if (isTouched()) Reset();
    return;
  }
  // Only a new screen size is noticed here; a layout change alone needs its own UpdatePlacement
  // call.
  if (input.screenWidth() != placedWidth_ || input.screenHeight() != placedHeight_) UpdatePlacement();
  if (finger_ >= 0) {
    const Touch* t = input.FindTouch(finger_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
      Reset();
    } else {
      Follow(t->position);
    }
    return;
  }
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    // Only a touch in its first frame can take the stick, so a finger sliding in from outside does
    // not.
    if (t.phase != TouchPhase::Began || !area_.Contains(t.position)) continue;
    finger_ = t.fingerId;
    base_ = floating ? t.position : area_.center();
    Follow(t.position);
    return;
  }
}

Joystick* Joystick::Find(World& world, std::string_view name) {
  // The enabled ones first, without building a list: the game asks every frame.
  for (Joystick* j : world.GetSystem<InputSystem>().joysticks()) {
    if (j->gameObject()->name == name) return j;
  }
  // Disabled joysticks have left the input system's list, so only this wider search can reach
  // them.
  for (Joystick* j : world.FindObjectsOfType<Joystick>(true)) {
    if (j->gameObject()->name == name && !j->gameObject()->destroyed()) return j;
  }
  return nullptr;
}

Joystick* Joystick::Find(std::string_view name) { return World::HasCurrent() ? Find(World::Current(), name) : nullptr; }

}  // namespace eng
