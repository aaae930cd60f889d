/*
 * Start compares the screen with the wide shape and calls one of two adjustments. A ratio below 1
 * leads to To_Wide, and only when notInStore is set; otherwise To_High moves the object and scales
 * it only when notInStore is clear. Both work on the current position and scale, so calling them
 * again adds to the earlier change.
 */
#include "shell/RePosition3D_Object.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "shell/ScreenShape.h"

void RePosition3D_Object::Start() {
  if (ScreenShapeAgainstWide() < 1) {
    eng::Log::Info("TO WIDE");
    if (notInStore) To_Wide();
  } else {
    eng::Log::Info("TO High");
    To_High();
  }
}

void RePosition3D_Object::To_Wide() {
  const float r = ScreenShapeAgainstWide();
  // Half of the difference is applied: a ratio of 0.8 gives 0.9, so the position shrinks to 90%
  // and the scale to 0.9 / 1.2 = 0.75.
  const float k = 1 - (1 - r) * 0.5f;
  eng::Log::Info("To_Wide TesT() " + std::to_string(r) + " " + std::to_string(1 - r) + " " + std::to_string(k));
  eng::Transform& t = transform();
  t.SetPosition(t.position() * k);
  t.localScale = t.localScale * (k / 1.2f);
}

void RePosition3D_Object::To_High() {
  const float r = ScreenShapeAgainstWide();
  const float b = 1 - r;
  const float factor = b > -1 ? b * 0.5f + 1 : -b;
  eng::Log::Info("To_High TesT() " + std::to_string(r) + " " + std::to_string(b) + " " + std::to_string(factor));
  eng::Transform& t = transform();
  if (!notInStore) t.localScale = t.localScale * factor;
  // A ratio of 1.25 brings the position to 80% of its distance from the origin.
  t.SetPosition(t.position() / r);
  eng::Log::Info("To_High " + std::to_string(factor));
}

MMA_REGISTER_COMPONENT(RePosition3D_Object) {
  b.Field("RescaleBool", &RePosition3D_Object::RescaleBool)
      .Field("notOnY", &RePosition3D_Object::notOnY)
      .Field("notInStore", &RePosition3D_Object::notInStore);
  b.Method("To_Wide", &RePosition3D_Object::To_Wide).Method("To_High", &RePosition3D_Object::To_High);
}
