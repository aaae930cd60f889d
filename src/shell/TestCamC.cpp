/*
 * Each late update turns one frame's input into a yaw x, a pitch y and a distance, then sets the
 * camera back from the target along that direction. A ray from the raised target point to the
 * camera then looks for something in between and, if needed, places the camera again. Without a
 * target nothing moves. Outside development builds the input is all zeros, so the camera keeps
 * following at its stored angles.
 */
#include "shell/TestCamC.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

// Wraps by one turn at most before clamping: with limits -40 and 80, 370 becomes 10, while 350 is
// not wrapped and ends at 80.
float TestCamC::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return eng::Clamp(angle, min, max);
}

void TestCamC::Start() {
  // These replace whatever the registered x and y fields held before Start.
  x = 10;
  y = 8;
  if (auto* body = GetComponent<eng::Rigidbody>()) {
    body->constraints = body->constraints | eng::RigidbodyConstraints::FreezeRotation;
  }
  // Taken here so that the first frame's mouse movement is not measured from zero.
  lastMouse_ = eng::Input::mousePosition();
}

TestCamC::Axes TestCamC::ReadAxes() {
  Axes a;
#ifdef MMA_DEV_CONTROLS
  using eng::Input::GetKey;
  using eng::KeyCode;
  const eng::Vec2 mouse = eng::Input::mousePosition();
  // Mouse axes as pointer movement since the last frame, a tenth per pixel.
  a.mouseX = (mouse.x - lastMouse_.x) * 0.1f;
  a.mouseY = (mouse.y - lastMouse_.y) * 0.1f;
  lastMouse_ = mouse;
  a.orbit = eng::Input::GetMouseButton(1);
  // Opposite keys held together cancel to 0.
  a.vertical = (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) -
               (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
  a.horizontal = (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
                 (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
  a.scroll = (GetKey(KeyCode::PageUp) ? 0.1f : 0.0f) - (GetKey(KeyCode::PageDown) ? 0.1f : 0.0f);
#endif
  return a;
}

void TestCamC::LateUpdate() {
  if (target) Move(ReadAxes(), eng::Time::deltaTime());
}

void TestCamC::Move(const Axes& axes, float frameSeconds) {
  if (!target) return;
  eng::Transform& t = transform();
  const eng::Transform& aim = target->transform();
  if (axes.orbit) {
    x += axes.mouseX * xSpeed * 0.02f;
    y -= axes.mouseY * ySpeed * 0.02f;
  } else if (axes.vertical > 0 || axes.horizontal != 0) {
    const float targetYaw = aim.eulerAngles().y;
    // Closes a share of the gap: at 0.02 s and a dampening of 3 that is 6 percent. The clamp stops
    // a long frame from overshooting.
    x += eng::DeltaAngle(x, targetYaw) * eng::Clamp01(rotationDampening * frameSeconds);
  }
  // The step grows with the distance: 0.1 of scroll over 0.02 s at rate 20 moves a distance of 2.8
  // by 0.112.
  distance -= axes.scroll * frameSeconds * zoomRate * std::fabs(distance);
  distance = eng::Clamp(distance, minDistance, maxDistance);
  y = ClampAngle(y, yMinLimit, yMaxLimit);

  const eng::Quat r = eng::Quat::Euler(y, x, 0);
  const eng::Vec3 raise(0, targetHeight, 0);
  const eng::Vec3 forward = r * eng::Vec3::Forward();
  t.SetRotation(r);
  t.SetPosition(aim.position() - forward * distance + raise);

  // Keep the target in view past what stands between.
  const eng::Vec3 from = aim.position() + raise;
  const eng::Vec3 toCamera = t.position() - from;
  const float span = toCamera.Length();
  if (span <= 0 || !eng::Physics::Raycast(from, toCamera, hit, span)) return;
  const std::string& tag = hit.collider->gameObject()->tag;
  float d = 0;
  if (tag != "Enemy" && tag != "Friend") {
    d = eng::Distance(from, hit.point - eng::Vec3(0, 5.5f, 0)) - 1;
  } else {
    d = eng::Distance(from, hit.point);
    if (eng::Distance(t.position(), hit.collider->transform().position()) >= d + 0.1f) return;
    d = d > 3 ? d - 1 : d + 3.5f;
  }
  // The field distance stays as it was, so the camera returns to it once the view is clear.
  t.SetPosition(aim.position() - forward * d + raise);
}

MMA_REGISTER_COMPONENT(TestCamC) {
  b.Field("targetHeight", &TestCamC::targetHeight)
      .Field("distance", &TestCamC::distance)
      .Field("maxDistance", &TestCamC::maxDistance)
      .Field("minDistance", &TestCamC::minDistance)
      .Field("xSpeed", &TestCamC::xSpeed)
      .Field("ySpeed", &TestCamC::ySpeed)
      .Field("yMinLimit", &TestCamC::yMinLimit)
      .Field("yMaxLimit", &TestCamC::yMaxLimit)
      .Field("zoomRate", &TestCamC::zoomRate)
      .Field("rotationDampening", &TestCamC::rotationDampening)
      .Field("x", &TestCamC::x)
      .Field("y", &TestCamC::y)
      .Field("target", &TestCamC::target);
}
