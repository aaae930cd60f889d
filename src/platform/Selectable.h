#pragma once
// A widget the player can operate (button, toggle, slider, input field). It takes clicks only
// while interactable itself, enabled, on an active object, and under no canvas group that is
// switched to not interactable.
#include "platform/Component.h"

namespace eng {

class Selectable : public Component {
  MMA_COMPONENT(Selectable)
  bool interactable = true;

  bool IsInteractable() const;
  // What a click does; the widget system calls it only when IsInteractable().
  virtual void OnClick() {}
};

}  // namespace eng
