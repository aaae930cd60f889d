/*
 * The animator's IK callback does the work each time it runs, steered by ikActive: it either aims
 * the look-at at the target or moves the target itself back in front of the body.
 */
#include "match/IK.h"

#include "platform/Transform.h"

namespace mma {

void IK::Start() {
  ikActive = true;
  avatar = GetComponent<eng::Animator>();
}

void IK::OnAnimatorIK(eng::Animator& animator, int layer) {
  if (!avatar) return;
  if (ikActive) {
    avatar->SetLookAtWeight(lookAtWeight, 1.0f, 0.5f, 0.25f, 1.0f);
    if (lookAtObj) avatar->SetLookAtPosition(lookAtObj->transform().position());
    return;
  }
  avatar->SetLookAtWeight(0.0f);
  if (lookAtObj) {
    // The body is the hips when the rig has them, else the character's root.
    const eng::Transform* body = avatar->GetBone("Hips");
    if (!body) body = &avatar->transform();
    // The offset turns with the body: for an unrotated body at (2, 1, 3) the target rests at (2,
    // 1.5, 4).
    lookAtObj->transform().SetPosition(body->position() + body->rotation() * eng::Vec3{0, 0.5f, 1});
  }
}

MMA_REGISTER_COMPONENT(IK) {
  b.Field("avatar", &IK::avatar)
      .Field("ikActive", &IK::ikActive)
      .Field("lookAtObj", &IK::lookAtObj)
      .Field("lookAtWeight", &IK::lookAtWeight);
}

}  // namespace mma
