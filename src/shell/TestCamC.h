#pragma once
// A free orbit camera for looking at a fighter: the right mouse button orbits, the movement keys
// turn it behind the target, the wheel zooms; a wall between it and the target pulls it in. The
// mouse and keys act only in development builds.
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Vec2.h"

class TestCamC : public eng::Component {
  MMA_COMPONENT(TestCamC)

  float targetHeight = 2;
  float distance = 2.8f;
  float maxDistance = 10;
  float minDistance = 0.5f;
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -40;
  float yMaxLimit = 80;
  float zoomRate = 20;
  float rotationDampening = 3;
  float x = 0;
  float y = 0;
  eng::GameObject* target = nullptr;
  eng::RaycastHit hit;

  void Start() override;
  void LateUpdate() override;

  static float ClampAngle(float angle, float min, float max);

  // The input of one frame (zero outside development builds).
  struct Axes {
    bool orbit = false;  // the right mouse button
    float mouseX = 0, mouseY = 0, scroll = 0, vertical = 0, horizontal = 0;
  };
  void Move(const Axes& axes, float frameSeconds);

 private:
  Axes ReadAxes();
  eng::Vec2 lastMouse_{};
};
