#pragma once
// Builders the staged scenes share: plain objects, screen widgets and buttons bound by name.
#include "platform/GameObject.h"
#include "platform/Vec2.h"

namespace eng {
class World;
}

namespace app::stage {

eng::GameObject* Make(eng::World& world, const char* name, eng::GameObject* parent = nullptr, bool active = true);

// An object with a screen rectangle under parent.
eng::GameObject* Widget(eng::World& world, const char* name, eng::GameObject* parent, const eng::Rect& at,
                        bool active = true);

// The operation a button calls: the object, its component and the operation, all by name.
struct Binding {
  const char* target;
  const char* component;
  const char* method;
};

// An image widget whose press calls the bound operation.
eng::GameObject* ButtonTo(eng::World& world, const char* name, eng::GameObject* parent, const eng::Rect& at,
                          const Binding& call, bool active = true);

}  // namespace app::stage
