#pragma once
// The base of the collision shapes. A collider follows its object (through the whole parent chain,
// so animated bones carry their colliders) and belongs to the nearest Rigidbody on its object or
// its parents; without one it is static. Colliders take part in physics while enabled on an active
// object: they register with the PhysicsWorld in OnEnable and leave in OnDisable.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Rigidbody;

// A collider's shape in world space for one physics step. Spheres are capsules of zero length, so
// the narrow phase has two kinds only.
struct ColliderShape {
  enum class Kind : std::uint8_t { Capsule, Box };
  Kind kind = Kind::Capsule;
  Vec3 p0, p1;                                                  // capsule segment; equal for a sphere
  float radius = 0;                                             // capsule
  Vec3 center;                                                  // box centre
  Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // box axes, unit length
  Vec3 half;                                                    // box half extents
  Vec3 min, max;                                                // world bounds

  static ColliderShape Capsule(const Vec3& a, const Vec3& b, float radius);
  static ColliderShape Sphere(const Vec3& c, float radius) { return Capsule(c, c, radius); }
  static ColliderShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  void Translate(const Vec3& d);
  float LowestY() const { return min.y; }
};

// Signed distance between two shapes: negative when they overlap (by that depth), 0 when they touch.
// `normal` is the unit direction from a toward b (moving b along it separates them).
float ShapeSeparation(const ColliderShape& a, const ColliderShape& b, Vec3& normal);
// Whether they overlap or touch; cheaper than the separation.
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);
// First hit of a ray (unit direction) with a shape within maxDistance; a ray starting inside misses.
bool RaycastShape(const ColliderShape& s, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                  Vec3& normal);

class Collider : public Component {
  MMA_COMPONENT(Collider)
  Vec3 center{};  // local offset of the shape on the object
  bool isTrigger = false;

  // The nearest enabled Rigidbody on this object or its parents; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The shape where the object stands now.
  ColliderShape WorldShape() const;
  // The shape for a given world pose of the object (position, rotation, accumulated scale).
  virtual ColliderShape ComputeShape(const Vec3& position, const Quat& rotation, const Vec3& scale) const = 0;
  // Everything besides the pose that ComputeShape reads: equal inputs and pose, equal shape.
  struct ShapeInputs {
    Vec3 center;
    float a = 0, b = 0, c = 0;
    int d = 0;
  };
  virtual ShapeInputs Inputs() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Registration state; a copy made by Instantiate starts unregistered.
  struct Registration {
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) = delete;
    std::uint32_t id = 0;  // order of registration, 0 while not registered
    // The shape of the last step it was worked out in, with what it was worked out from; what a
    // step reads of a collider that stands still comes first.
    bool cached = false;
    bool selfEqual = false;  // the shape compares equal to itself (no NaN in it)
    int body = -1;
    std::uint64_t poseStamp = 0, bodies = 0;
    ShapeInputs inputs;
    ColliderShape shape;
  } registration_;
};

}  // namespace eng
