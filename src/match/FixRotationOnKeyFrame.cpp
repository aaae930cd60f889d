/*
 * Clip names go through KnockOutPoseFor, and the pose found is written to the object that Fighter
 * picks, not to the model that receives the event. RipOffShirt searches below that same fighter,
 * so both handlers reach the whole figure from wherever this component sits on it.
 */
#include "match/FixRotationOnKeyFrame.h"

#include "fighters/LookAtScript.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "shell/PlaySingleAudio.h"

namespace mma {

std::optional<KnockOutPose> KnockOutPoseFor(std::string_view clip) {
  // This pose has no height, so the fighter keeps the one it has.
  if (clip == "KOStomach 1") return KnockOutPose{0.063975f, -0.0185f, std::nullopt};
  if (clip == "KOFront") return KnockOutPose{3.61f, -0.122f, 0.993f};
  if (clip == "LeftHitKO") return KnockOutPose{4.193f, -0.2218f, 0.994f};
  if (clip == "RightHitKO" || clip == "AnyKO" || clip == "FrontKickKO") return KnockOutPose{4.376f, -1.037f, 0.994f};
  return std::nullopt;
}

eng::GameObject* FixRotationOnKeyFrame::Fighter() const {
  if (auto* look = GetComponentInParent<LookAtScript>()) return look->gameObject();
  return gameObject();
}

void FixRotationOnKeyFrame::Rotation_TO_Fix(const std::string& AnimationString) {
  const std::optional<KnockOutPose> pose = KnockOutPoseFor(AnimationString);
  if (!pose) return;
  eng::GameObject* fighter = Fighter();
  // Nothing in this class switches the script on again; the fighter stays without it until other
  // code does so.
  if (auto* look = fighter->GetComponent<LookAtScript>()) look->SetEnabled(false);
  eng::Transform& t = fighter->transform();
  const eng::Vec3 euler = t.eulerAngles();
  // Only the tilt is replaced and the heading stays: "LeftHitKO" on a fighter at yaw 90 gives
  // (4.193, 90, -0.2218), with the height then set to 0.994.
  t.SetEulerAngles({pose->eulerX, euler.y, pose->eulerZ});
  if (pose->height) {
    eng::Vec3 p = t.position();
    p.y = *pose->height;
    t.SetPosition(p);
  }
}

void FixRotationOnKeyFrame::RipOffShirt() {
  T_Shirt = eng::FindDeepChild(*Fighter(), "RippedShirt");
  if (T_Shirt) {
    if (auto* animator = T_Shirt->GetComponent<eng::Animator>()) animator->SetEnabled(true);
    // The delay leaves the animator just enabled 0.6 s to show the shirt before the object goes.
    gameObject()->world().Destroy(T_Shirt, 0.6f);
  }
  // The scream does not depend on the shirt having been found.
  if (auto* scream = ScreamSoundGO ? ScreamSoundGO->GetComponent<PlaySingleAudio>() : nullptr) scream->SucessSound();
}

MMA_REGISTER_COMPONENT(FixRotationOnKeyFrame) {
  b.Field("T_Shirt", &FixRotationOnKeyFrame::T_Shirt).Field("ScreamSoundGO", &FixRotationOnKeyFrame::ScreamSoundGO);
  b.Method("Rotation_TO_Fix", &FixRotationOnKeyFrame::Rotation_TO_Fix)
      .Method("RipOffShirt", &FixRotationOnKeyFrame::RipOffShirt);
}

}  // namespace mma
