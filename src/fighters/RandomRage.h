#pragma once
// A random rage event, once per fight for one fighter: after `Interval` seconds it rolls each
// interval until it fires, then the fighter rages for 8.75 s with a stamina refill, faster
// animations for itself and slower ones for its opponent. The player's rage also shows the
// background animation and turns the camera; the opponent's rage makes its fighting logic more
// aggressive. When it ends the time scale returns to 1.
#include "platform/Component.h"

namespace eng {
class Animator;
struct AudioClip;
}  // namespace eng

namespace mma {

class Ending;

inline constexpr float kRageSeconds = 8.75f;

// Whether a rage draw (1000..99999) fires for a chance figure.
bool RageDrawFires(float randomRangePercentage, int draw);

class RandomRage : public eng::Component {
  MMA_COMPONENT(RandomRage)
  float RandomRangePercentage = 0;
  float Interval = 0;
  bool AIBool = false;
  bool TutorialBool = false;
  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::GameObject* SoundsGO = nullptr;
  const eng::AudioClip* RageSound = nullptr;
  eng::GameObject* RageImgPlayer = nullptr;
  eng::GameObject* RageBGImage = nullptr;
  eng::GameObject* MainCamGO = nullptr;
  eng::GameObject* TutorialGO = nullptr;
  float RandomTimer = 0;
  float RageTimer = 0;
  bool RageBool = false;
  bool RageBoolOnce = false;
  float BaseSpeedP1 = 0;
  float BaseSpeedP2 = 0;
  float GetSpeedFP1 = 0;
  float GetSpeedFP2 = 0;

  void Start() override;
  void Update() override;

  void MoreDamage();
  void ReduceDamage();
  void RageSoundFunc();
  void Reset();
  void StartAgain();

 private:
  void SetRageCamera(bool on);
  eng::Animator* p1Animator_ = nullptr;
  eng::Animator* p2Animator_ = nullptr;
  eng::Animator* bgAnimator_ = nullptr;
  Ending* ending_ = nullptr;
};

}  // namespace mma
