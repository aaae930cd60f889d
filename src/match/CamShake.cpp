/*
 * Every frame the shaken object is placed at its rest position plus a fresh random offset, so
 * offsets do not add up. Awake has to choose the object before OnEnable reads the rest position
 * from it.
 */
#include "match/CamShake.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace mma {

eng::Vec3 RandomInsideUnitSphere() {
  // Draws points in the enclosing cube and rejects those outside the sphere, which keeps the
  // density even; about 52 % of the draws pass.
  while (true) {
    const eng::Vec3 p{eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f),
                      eng::Random::Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

void CamShake::Awake() {
  if (!camTransform) camTransform = gameObject();
}

void CamShake::OnEnable() { originalPos = camTransform->transform().localPosition; }

void CamShake::Update() {
  eng::Transform& t = camTransform->transform();
  if (shakeDuration > 0) {
    t.localPosition = originalPos + RandomInsideUnitSphere() * shakeAmount;
    shakeDuration -= eng::Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0;
    t.localPosition = originalPos;
  }
}

MMA_REGISTER_COMPONENT(CamShake) {
  b.Field("camTransform", &CamShake::camTransform)
      .Field("shakeDuration", &CamShake::shakeDuration)
      .Field("shakeAmount", &CamShake::shakeAmount)
      .Field("decreaseFactor", &CamShake::decreaseFactor)
      .Field("originalPos", &CamShake::originalPos);
}

}  // namespace mma
