#pragma once
// Null-safe scene touches shared by the StartScript source files.
#include "platform/GameObject.h"

namespace mma::start_helpers {

inline void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

template <class C>
void Enable(C* component, bool on) {
  if (component) component->SetEnabled(on);
}

template <class C>
C* On(eng::GameObject* o) {
  return o ? o->GetComponent<C>() : nullptr;
}

}  // namespace mma::start_helpers
