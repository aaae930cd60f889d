/*
 * Registers the group's opacity, its input switches and its parent override as data fields.
 */
#include "platform/CanvasGroup.h"

namespace eng {

MMA_REGISTER_COMPONENT(CanvasGroup) {
  b.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
  b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts).Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
