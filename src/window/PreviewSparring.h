#pragma once
// A stand-in fight for the window's preview ring while the real fight scene is not there: each
// fighter bobs on its feet and throws alternate straight punches at a steady rhythm; every punch
// takes a little from the opponent's life and shortens the opponent's life bar, down to a tenth.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class AudioSource;
class Image;

class PreviewSparring : public Component {
  MMA_COMPONENT(PreviewSparring)
  float PunchEvery = 0.7f;  // seconds from one punch to the next
  float Offset = 0.0f;      // seconds this fighter's rhythm is shifted by
  float Damage = 0.04f;     // life taken from the opponent by one punch
  float Life = 1.0f;
  PreviewSparring* Opponent = nullptr;
  Image* LifeBar = nullptr;

  void Start() override;
  void Update() override;
  void TakeHit(float amount);
  int punches() const { return punches_; }

 private:
  Transform* hips_ = nullptr;
  Transform* hands_[2] = {nullptr, nullptr};
  Vec3 hipsRest_, handRest_[2], rootRest_;
  long cycle_ = -1;
  int punches_ = 0;
};

}  // namespace eng
