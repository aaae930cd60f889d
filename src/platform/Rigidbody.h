#pragma once
// A body the physics world moves. Non-kinematic bodies fall under gravity, keep their velocity
// (less drag) and are pushed out of solid colliders; kinematic bodies go where the game puts them
// and push others without being pushed. The body's pose is its object's transform: the world reads
// it at every step, so moving the transform directly teleports the body.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// Axes the physics world may not move or turn the body along; combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = 7u,
  FreezeRotation = 7u << 3,
  FreezeAll = 63u,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

enum class ForceMode {
  Force,           // mass-scaled, over the step
  Acceleration,    // over the step, whatever the mass
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, whatever the mass
};

class Rigidbody : public Component {
  MMA_COMPONENT(Rigidbody)
  float mass = 1.0f;
  float drag = 0.0f;          // share of the velocity lost per second
  float angularDrag = 0.05f;  // the same for the spin
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;  // off: its colliders neither collide nor trigger
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vec3 velocity{};         // world units per second
  Vec3 angularVelocity{};  // radians per second about world axes

  // The pose the body will have at the next step: a pending MovePosition/MoveRotation, else the
  // transform's. Root motion can add to it frame after frame without losing a frame's delta.
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body at the next physics step (kinematic bodies push what they meet on the way there).
  void MovePosition(const Vec3& target);
  void MoveRotation(const Quat& target);
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  bool IsFrozen(RigidbodyConstraints axes) const { return (constraints & axes) != RigidbodyConstraints::None; }
  // Enabled on an active object and known to the physics world.
  bool registered() const { return state_.registered; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Per-step inputs; a copy made by Instantiate starts clean.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    bool registered = false;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{};
    Quat moveRotation{};
    Vec3 acceleration{};    // forces / mass, applied over the next step
    Vec3 velocityChange{};  // impulses / mass, applied at the next step
    Vec3 angularAcceleration{};
    Vec3 angularVelocityChange{};
  } state_;
};

}  // namespace eng
