/*
 * Both trigger callbacks go through one helper that rewrites the near clipping plane of the camera
 * crossing the volume, so the latest enter or exit decides the value.
 */
#include "match/CamInside.h"

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace mma {

namespace {
void SetNearPlane(eng::Collider& other, float nearPlane) {
  eng::GameObject* o = other.gameObject();
  if (!o->CompareTag("Cam")) return;
  if (auto* camera = o->GetComponent<eng::Camera>()) camera->nearClipPlane = nearPlane;
}
}  // namespace

void CamInside::OnTriggerEnter(eng::Collider& other) { SetNearPlane(other, 0.01f); }

void CamInside::OnTriggerExit(eng::Collider& other) { SetNearPlane(other, 0.8f); }

MMA_REGISTER_COMPONENT(CamInside) {}

}  // namespace mma
