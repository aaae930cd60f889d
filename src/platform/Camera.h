#pragma once
// A view of the scene from its object's transform (looking along +Z). postEffects is the camera's
// post-processing volume (the settings switch it), colorCorrection its colour-correction screen
// effect. Cameras with a higher depth draw later, over the others.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Camera : public Component {
  MMA_COMPONENT(Camera)
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  bool postEffects = false;
  bool colorCorrection = false;

  void OnEnable() override;
  void OnDisable() override;

  // Screen width over height.
  float aspect() const;
  // x and y from 0 to 1 across the view (bottom-left 0, 0), z the distance along the view axis.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // The same in screen pixels.
  Vec3 WorldToScreenPoint(const Vec3& world) const;

  // The first enabled camera on an active object tagged "MainCamera" in the current world.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
};

}  // namespace eng
