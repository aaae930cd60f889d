/*
 * Deactivates the whole object, not just this component, when called by name.
 */
#include "shell/DisableSelf.h"

#include "platform/GameObject.h"

void DisableSelf::DisableGOFunc() { gameObject()->SetActive(false); }

MMA_REGISTER_COMPONENT(DisableSelf) { b.Method("DisableGOFunc", &DisableSelf::DisableGOFunc); }
