#pragma once
// Keeps a fighter facing its opponent and measures the distance between them on the physics steps
// (every third step for a fighter, the referee turns every step and measures every eighth); hands
// the distance to the fighter's animator and plays the pain and angry faces.
#include "platform/Component.h"
#include "platform/Math.h"

class FighterStats;

namespace eng {
class Animator;
}

namespace mma {

class SpawnScript;

// The blend of a turn toward the target: normalised, along the shorter way, factor clamped to 0..1.
eng::Quat BlendRotation(const eng::Quat& from, const eng::Quat& to, float factor);
// The orientation at `from` facing `target` about the vertical axis only; `current` when the two
// stand on one vertical line.
eng::Quat FacingRotation(const eng::Vec3& from, const eng::Vec3& target, const eng::Quat& current);

class LookAtScript : public eng::Component {
  MMA_COMPONENT(LookAtScript)

  eng::GameObject* OtherOpponent = nullptr;
  float TimerFloat = 0;
  float DelayTimer = 0;
  eng::Quat newRotation;
  float Dif = 0;
  float Distance = 0;
  eng::Animator* PlayerAnimator = nullptr;
  eng::Animator* MeshAnimator = nullptr;
  bool FacingSmmoth = false;
  float factinSmoothTimer = 0;
  float T = 0;
  int noteachFrame = 0;
  bool isRef = false;

  void Start() override;
  void FixedUpdate() override;

  void InstantRotation();
  void ResetSmooth();
  void Z_Pain();
  void Z_Angry();

 private:
  void Measure();
  void SmoothTimer(float dt);
  void Turn();
  void BeardAngry();
  const FighterStats* FighterData() const;

  eng::Animator* otherAnimator_ = nullptr;
  mutable const SpawnScript* spawn_ = nullptr;
};

}  // namespace mma
