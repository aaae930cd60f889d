/*
 * Turns the camera toward one of two heads after the frame's regular updates, so it aims at where
 * the head has ended up.
 */
#include "match/ReplayCams.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace mma {

void ReplayCams::LateUpdate() {
  const eng::GameObject* head = Player1WinsBool ? Player1Head : Player2Head;
  if (!head) return;
  eng::Transform& cam = transform();
  const eng::Vec3 toHead = head->transform().position() - cam.position();
  // A camera sitting on the head has no direction to look in, so its rotation is kept.
  if (toHead.SqrLength() < 1e-12f) return;
  const eng::Quat target = eng::Quat::LookRotation(toHead, eng::Vec3::Up());
  // A frame of 0.02 s closes about 2% of the remaining angle.
  cam.SetRotation(eng::Slerp(cam.rotation(), target, eng::Time::deltaTime()));
}

MMA_REGISTER_COMPONENT(ReplayCams) {
  b.Field("Player1WinsBool", &ReplayCams::Player1WinsBool)
      .Field("Player1Head", &ReplayCams::Player1Head)
      .Field("Player2Head", &ReplayCams::Player2Head);
}

}  // namespace mma
