#pragma once
// A capsule: a cylinder with hemispherical ends, `height` from tip to tip along one local axis.
// A height below twice the radius makes it a sphere.
#include "platform/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  MMA_COMPONENT(CapsuleCollider)
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // the long axis: 0 X, 1 Y, 2 Z

  ColliderShape ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
  ShapeInputs Inputs() const override { return {center, radius, height, 0, direction}; }
};

}  // namespace eng
