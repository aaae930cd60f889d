#pragma once
// Which simple solid stands for a renderer's object in the window front end, for objects that have
// no collider to take the shape from (ring floor, ropes, crowd). As data:
//   {"type": "ShapeHint", "fields": {"shape": "capsule", "center": [0, 1, 0], "size": [0.4, 1.8, 0.4]}}
// shape is "box" (size: full extents), "sphere" (size.x: diameter) or "capsule" (size.x: diameter,
// size.y: height from tip to tip along the local Y axis); the object's transform scales all three.
// Headless it is only data.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class ShapeHint : public Component {
  MMA_COMPONENT(ShapeHint)
  enum class Kind { Box, Sphere, Capsule };

  std::string shape = "box";
  Vec3 center{};
  Vec3 size{1, 1, 1};

  // An unknown shape name reads as a box.
  Kind kind() const;
};

}  // namespace eng
