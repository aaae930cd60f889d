/*
 * Keeps the render system's camera list in step with enabling and disabling, and projects world
 * points through the view of the object's transform. Pixel positions are scaled from the viewport
 * projection, and the static lookups read the render system's list in the current world.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Render.h"

namespace eng {

MMA_REGISTER_COMPONENT(Camera) {
  b.Field("fieldOfView", &Camera::fieldOfView).Field("nearClipPlane", &Camera::nearClipPlane);
  b.Field("farClipPlane", &Camera::farClipPlane).Field("depth", &Camera::depth);
  b.Field("backgroundColor", &Camera::backgroundColor).Field("postEffects", &Camera::postEffects);
  b.Field("colorCorrection", &Camera::colorCorrection);
}

void Camera::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().AddCamera(this); }
void Camera::OnDisable() { gameObject()->world().GetSystem<RenderSystem>().RemoveCamera(this); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = transform();
  const Vec3 local = t.rotation().Inverse() * (world - t.position());
  const float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // A point in the camera's plane or a zero field of view would divide by zero, so it maps to the
  // view's centre.
  if (std::fabs(local.z) < 1e-6f || halfHeight < 1e-6f) return {0.5f, 0.5f, local.z};
  // At 60 degrees halfHeight is about 0.577, so a point 10 ahead and 5.77 up lands on the top
  // edge, y = 1. Behind the camera z is negative, which mirrors x and y, so callers must look at
  // the sign of z.
  const float x = local.x / (local.z * halfHeight * aspect());
  const float y = local.y / (local.z * halfHeight);
  return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  for (Camera* c : World::Current().GetSystem<RenderSystem>().cameras()) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
  static const std::vector<Camera*> kNone;
  return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>().cameras() : kNone;
}

}  // namespace eng
