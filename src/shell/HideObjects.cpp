/*
 * Switches off the object set in HideGO when HideThisGO is called; without one the call does
 * nothing.
 */
#include "shell/HideObjects.h"

#include "platform/GameObject.h"

void HideObjects::HideThisGO() {
  if (HideGO) HideGO->SetActive(false);
}

MMA_REGISTER_COMPONENT(HideObjects) {
  b.Field("HideGO", &HideObjects::HideGO);
  b.Method("HideThisGO", &HideObjects::HideThisGO);
}
