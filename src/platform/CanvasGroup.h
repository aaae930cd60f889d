#pragma once
// Fades and locks a whole piece of interface: its alpha multiplies the alpha of everything below
// it, interactable off makes the selectables below unclickable, blocksRaycasts off lets touches
// pass through. With ignoreParentGroups the groups above it stop counting.
#include "platform/Component.h"

namespace eng {

class CanvasGroup : public Component {
  MMA_COMPONENT(CanvasGroup)
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace eng
