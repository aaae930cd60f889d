#pragma once
// Null-safe forms for optional references: a missing object or component is left alone.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace eng {

inline void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

inline void Show(Text* t, const std::string& value) {
  if (t) t->text = value;
}

inline void Enable(Component* c, bool on) {
  if (c) c->SetEnabled(on);
}

// The component T on o, or null when o is null or has none.
template <class T>
T* On(GameObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace eng
