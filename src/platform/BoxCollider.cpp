/*
 * Registers the box's size as a data field and turns the collider's pose into a world-space
 * oriented box.
 */
#include "platform/BoxCollider.h"

namespace eng {

MMA_REGISTER_COMPONENT(BoxCollider) {
  b.Base<Collider>();
  b.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
  return ColliderShape::Box(position + rotation * Scale(scale, center), rotation, Scale(size, scale) * 0.5f);
}

}  // namespace eng
