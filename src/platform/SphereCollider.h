#pragma once
// A ball of `radius` around the collider's centre; the object's largest scale axis scales it.
#include "platform/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  MMA_COMPONENT(SphereCollider)
  float radius = 0.5f;

  ColliderShape ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
  ShapeInputs Inputs() const override { return {center, radius, 0, 0, 0}; }
};

}  // namespace eng
