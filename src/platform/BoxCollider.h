#pragma once
// An oriented box of `size` (full extents, local axes) around the collider's centre.
#include "platform/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  MMA_COMPONENT(BoxCollider)
  Vec3 size{1, 1, 1};

  ColliderShape ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
  ShapeInputs Inputs() const override { return {center, size.x, size.y, size.z, 0}; }
};

}  // namespace eng
