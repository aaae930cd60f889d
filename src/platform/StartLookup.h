#pragma once
// A reference a component finds for itself when it starts, rather than one the scene authors.
// Found once; a miss is reported like an authored path that finds nothing (once per world, with
// the object and the field), so a fixture or scene that lacks the component says so.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace eng {

inline void WarnNotFoundAtStart(const Component& self, std::string_view field, std::string_view wanted) {
  const GameObject* o = self.gameObject();
  std::string path = o->name;
  for (const Transform* p = o->transform().parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  World& w = o->world();
  w.WarnOnce("Missing reference in " + w.LoadContext({}) + ": object " + path + ", field " + self.Type().name + "." +
             std::string(field) + ": no " + std::string(wanted) + " found at start");
}

// found is the result of the lookup; a null one warns and stays null.
template <class T>
T* FoundAtStart(const Component& self, T* found, std::string_view field) {
  if (!found) WarnNotFoundAtStart(self, field, T::StaticType().name);
  return found;
}

}  // namespace eng
