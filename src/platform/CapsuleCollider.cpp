/*
 * Registers the capsule's fields and reduces its pose and scale to a world-space segment with a
 * radius.
 */
#include "platform/CapsuleCollider.h"

#include <cmath>

namespace eng {

MMA_REGISTER_COMPONENT(CapsuleCollider) {
  b.Base<Collider>();
  b.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
  b.Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
  Vec3 axis;
  float along, across;
  switch (direction) {
    case 0:
      // The radius takes the larger of the two cross scales, so the section stays round under
      // uneven scale.
      axis = Vec3::Right(), along = sx, across = std::max(sy, sz);
      break;
    case 2:
      axis = Vec3::Forward(), along = sz, across = std::max(sx, sy);
      break;
    default:
      axis = Vec3::Up(), along = sy, across = std::max(sx, sz);
      break;
  }
  const float r = std::fabs(radius) * across;
  // Distance from the centre to each cap centre: height 2 and radius 0.5 at scale 1 give 0.5. The
  // clamp to 0 yields the sphere.
  const float halfSegment = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
  const Vec3 c = position + rotation * Scale(scale, center);
  const Vec3 d = rotation * axis * halfSegment;
  return ColliderShape::Capsule(c - d, c + d, r);
}

}  // namespace eng
