/*
 * Answers whether a widget may be operated, testing its own flag first and the canvas groups above
 * it last.
 */
#include "platform/Selectable.h"

#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace eng {

MMA_REGISTER_COMPONENT(Selectable) { b.Field("interactable", &Selectable::interactable); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && Widgets::GroupInteractable(*gameObject());
}

}  // namespace eng
