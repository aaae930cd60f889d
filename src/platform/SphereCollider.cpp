/*
 * Turns the collider's local centre and radius into a world-space ball.
 */
#include "platform/SphereCollider.h"

#include <cmath>

namespace eng {

MMA_REGISTER_COMPONENT(SphereCollider) {
  b.Base<Collider>();
  b.Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
  // Signs are dropped: scale (1, -3, 2) with radius 0.5 gives 1.5.
  const float s = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
  return ColliderShape::Sphere(position + rotation * Scale(scale, center), std::fabs(radius) * s);
}

}  // namespace eng
