/*
 * Translates the shape name into a kind on each call, by exact match, so "Sphere" reads as a box.
 */
#include "platform/ShapeHint.h"

namespace eng {

MMA_REGISTER_COMPONENT(ShapeHint) {
  b.Field("shape", &ShapeHint::shape).Field("center", &ShapeHint::center).Field("size", &ShapeHint::size);
}

ShapeHint::Kind ShapeHint::kind() const {
  if (shape == "sphere") return Kind::Sphere;
  if (shape == "capsule") return Kind::Capsule;
  return Kind::Box;
}

}  // namespace eng
