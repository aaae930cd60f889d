/*
 * Collects what the game asks of a body between physics steps. Moves and forces are only noted in
 * `state_`, which PhysicsWorld reaches as a friend; these methods change neither the transform nor
 * the velocity fields. Enabling the component registers it with the physics world and disabling it
 * unregisters it.
 */
#include "platform/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace eng {

MMA_REGISTER_COMPONENT(Rigidbody) {
  b.Field("mass", &Rigidbody::mass).Field("drag", &Rigidbody::drag).Field("angularDrag", &Rigidbody::angularDrag);
  b.Field("useGravity", &Rigidbody::useGravity).Field("isKinematic", &Rigidbody::isKinematic);
  b.Field("detectCollisions", &Rigidbody::detectCollisions).Field("constraints", &Rigidbody::constraints);
  b.Field("velocity", &Rigidbody::velocity).Field("angularVelocity", &Rigidbody::angularVelocity);
}

// From x = 5, two calls of MovePosition with position() plus 1 before a step ask for 7, not 6.
Vec3 Rigidbody::position() const { return state_.hasMovePosition ? state_.movePosition : transform().position(); }

Quat Rigidbody::rotation() const { return state_.hasMoveRotation ? state_.moveRotation : transform().rotation(); }

// A later call replaces the pending target, whereas forces add up.
void Rigidbody::MovePosition(const Vec3& target) {
  state_.hasMovePosition = true;
  state_.movePosition = target;
}

void Rigidbody::MoveRotation(const Quat& target) {
  state_.hasMoveRotation = true;
  state_.moveRotation = target.Normalized();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  // With mass 2, a Force of 10 adds 5 to the acceleration. A mass of zero or less makes Force and
  // Impulse add nothing instead of dividing by zero; the other two modes ignore mass.
  const float inv = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      state_.acceleration += force * inv;
      break;
    case ForceMode::Acceleration:
      state_.acceleration += force;
      break;
    case ForceMode::Impulse:
      state_.velocityChange += force * inv;
      break;
    case ForceMode::VelocityChange:
      state_.velocityChange += force;
      break;
  }
}

// Bodies are treated as unit spheres of their mass for turning: torque / mass.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  const float inv = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      state_.angularAcceleration += torque * inv;
      break;
    case ForceMode::Acceleration:
      state_.angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      state_.angularVelocityChange += torque * inv;
      break;
    case ForceMode::VelocityChange:
      state_.angularVelocityChange += torque;
      break;
  }
}

void Rigidbody::OnEnable() { gameObject()->world().GetSystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  // The lookup may give null, in which case there is nothing to unregister from.
  if (auto* physics = gameObject()->world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace eng
