/*
 * Turns its object toward OtherOpponent in blended steps and keeps the distance between the two
 * current. On an active physics step FixedUpdate measures first, then lets SmoothTimer move the
 * blend factor while FacingSmmoth is set, then lets Turn apply that factor, so a turn uses the
 * newest TimerFloat. ResetSmooth starts a gradual turn, while InstantRotation skips the blend. The
 * face calls play on MeshAnimator and on a beard looked up through the SpawnScript of the
 * "Controller" object.
 */
#include "fighters/LookAtScript.h"

#include <cmath>

#include "fighters/FighterStats.h"
#include "fighters/SpawnScript.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace mma {

MMA_REGISTER_COMPONENT(LookAtScript) {
  b.Field("OtherOpponent", &LookAtScript::OtherOpponent)
      .Field("TimerFloat", &LookAtScript::TimerFloat)
      .Field("DelayTimer", &LookAtScript::DelayTimer)
      .Field("newRotation", &LookAtScript::newRotation)
      .Field("Dif", &LookAtScript::Dif)
      .Field("Distance", &LookAtScript::Distance)
      .Field("PlayerAnimator", &LookAtScript::PlayerAnimator)
      .Field("MeshAnimator", &LookAtScript::MeshAnimator)
      .Field("FacingSmmoth", &LookAtScript::FacingSmmoth)
      .Field("factinSmoothTimer", &LookAtScript::factinSmoothTimer)
      .Field("T", &LookAtScript::T)
      .Field("noteachFrame", &LookAtScript::noteachFrame)
      .Field("isRef", &LookAtScript::isRef);
  b.Method("InstantRotation", &LookAtScript::InstantRotation)
      .Method("ResetSmooth", &LookAtScript::ResetSmooth)
      .Method("Z_Pain", &LookAtScript::Z_Pain)
      .Method("Z_Angry", &LookAtScript::Z_Angry);
}

eng::Quat BlendRotation(const eng::Quat& from, const eng::Quat& to, float factor) {
  const float t = eng::Clamp01(factor);
  // A quaternion and its negative are the same rotation; with a negative dot product the target is
  // negated, or the blend would swing the long way round.
  const float sign = eng::Dot(from, to) < 0 ? -1.0f : 1.0f;
  const eng::Quat q{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                    from.z + (to.z * sign - from.z) * t, from.w + (to.w * sign - from.w) * t};
  // Blending the components shortens the quaternion, so it is brought back to unit length.
  return q.Normalized();
}

eng::Quat FacingRotation(const eng::Vec3& from, const eng::Vec3& target, const eng::Quat& current) {
  eng::Vec3 d = target - from;
  // Without the height difference the body stays upright: an offset of (3, 2, 4) becomes (3, 0,
  // 4).
  d.y = 0;
  if (d.Length() < 1e-6f) return current;
  return eng::Quat::LookRotation(d, eng::Vec3::Up());
}

void LookAtScript::Start() {
  // Read once: a later change of OtherOpponent does not refresh this animator.
  otherAnimator_ = OtherOpponent ? OtherOpponent->GetComponent<eng::Animator>() : nullptr;
  FighterData();
}

void LookAtScript::FixedUpdate() {
  ++noteachFrame;
  if (!isRef) {
    if (noteachFrame % 3 != 0) return;
    noteachFrame = 0;
    Measure();
    if (PlayerAnimator) {
      // While the opponent is injured the animator gets a fixed 1.85 in place of the real
      // distance; the Distance field keeps the measured value.
      const bool injured = otherAnimator_ && otherAnimator_->GetBool("Injured");
      PlayerAnimator->SetFloat("MovementDistance", injured ? 1.85f : Distance);
    }
    if (FacingSmmoth) SmoothTimer(eng::Time::fixedDeltaTime());
    Turn();
    return;
  }
  // Between two measurements the turn goes on with the last TimerFloat.
  if (noteachFrame % 8 == 0) {
    noteachFrame = 0;
    Measure();
    if (FacingSmmoth) SmoothTimer(eng::Time::fixedDeltaTime());
  }
  Turn();
}

void LookAtScript::Measure() {
  if (!OtherOpponent) return;
  Distance = eng::Distance(OtherOpponent->transform().position(), transform().position());
}

// Each call adds one physics step, but a fighter calls it on every third step, so T needs about 6
// s of physics time to reach 2. The factor is already 1 at T = 1.5; afterwards TimerFloat stays at
// 2, which BlendRotation clamps to 1, so later turns face the target at once.
void LookAtScript::SmoothTimer(float dt) {
  T += dt;
  TimerFloat = T / 1.5f;
  if (T >= 2.0f) {
    FacingSmmoth = false;
    T = 0;
    TimerFloat = 2;
  }
}

void LookAtScript::Turn() {
  if (!OtherOpponent) return;
  eng::Transform& self = transform();
  newRotation = FacingRotation(self.position(), OtherOpponent->transform().position(), self.rotation());
  self.SetRotation(BlendRotation(self.rotation(), newRotation, TimerFloat));
}

void LookAtScript::InstantRotation() {
  if (!OtherOpponent) return;
  eng::Transform& self = transform();
  newRotation = FacingRotation(self.position(), OtherOpponent->transform().position(), self.rotation());
  self.SetRotation(newRotation);
}

void LookAtScript::ResetSmooth() {
  TimerFloat = 0.25f;
  FacingSmmoth = true;
}

void LookAtScript::Z_Pain() {
  if (isRef) return;
  if (MeshAnimator) MeshAnimator->Play("Pain");
  BeardAngry();
}

void LookAtScript::Z_Angry() {
  if (MeshAnimator) MeshAnimator->Play("Angry");
  BeardAngry();
}

// The SpawnScript is cached once found; until then each call searches again. An object that is
// neither Player1 nor Player2 gets null, and so no beard animation.
const FighterStats* LookAtScript::FighterData() const {
  if (!spawn_) {
    eng::GameObject* controller = gameObject()->world().Find("Controller");
    spawn_ = controller ? controller->GetComponent<SpawnScript>() : nullptr;
  }
  const SpawnScript* spawn = spawn_;
  if (!spawn) return nullptr;
  if (gameObject() == spawn->Player1) return spawn->Script_Prefab_Player1;
  if (gameObject() == spawn->Player2) return spawn->Script_Prefab_Player2;
  return nullptr;
}

void LookAtScript::BeardAngry() {
  const FighterStats* fighter = FighterData();
  if (!fighter || fighter->Beard_Name.empty() || !PlayerAnimator) return;
  eng::GameObject* beard = eng::FindDeepChild(*PlayerAnimator->gameObject(), fighter->Beard_Name);
  if (auto* animator = beard ? beard->GetComponent<eng::Animator>() : nullptr) animator->Play("Angry");
}

}  // namespace mma
