#pragma once
// Finding a part of a fighter model by name ("Mesh", "mixamorig:Head", "Shorts", "Base(Clone)"):
// a direct child of that name first, otherwise depth-first over the children in child order.
#include <string_view>

namespace eng {
class Transform;
}

class TransformDeepChildExtension {
 public:
  // The first descendant named aName; nullptr when there is none or aParent is null.
  static eng::Transform* FindDeepChild(eng::Transform* aParent, std::string_view aName);
};
