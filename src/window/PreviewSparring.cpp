/*
 * Moves a rig's root, hips and hands around rest positions taken once in Start, so the offsets do
 * not add up from frame to frame, and derives the punching rhythm from the clock alone. A landed
 * punch goes through the opponent's TakeHit, which lowers its life and its bar. A bone that was
 * not found or an opponent that is not set is skipped.
 */
#include "window/PreviewSparring.h"

#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"

namespace eng {

MMA_REGISTER_COMPONENT(PreviewSparring) {
  b.Field("PunchEvery", &PreviewSparring::PunchEvery).Field("Offset", &PreviewSparring::Offset);
  b.Field("Damage", &PreviewSparring::Damage).Field("Life", &PreviewSparring::Life);
  b.Field("Opponent", &PreviewSparring::Opponent).Field("LifeBar", &PreviewSparring::LifeBar);
}

void PreviewSparring::Start() {
  GameObject& self = *gameObject();
  if (GameObject* h = FindDeepChild(self, "Hips")) hips_ = &h->transform();
  if (GameObject* l = FindDeepChild(self, "LeftHand")) hands_[0] = &l->transform();
  if (GameObject* r = FindDeepChild(self, "RightHand")) hands_[1] = &r->transform();
  rootRest_ = transform().localPosition;
  if (hips_) hipsRest_ = hips_->localPosition;
  for (int i = 0; i < 2; ++i) {
    if (hands_[i]) handRest_[i] = hands_[i]->localPosition;
  }
}

void PreviewSparring::Update() {
  const float t = Time::time() + Offset;
  const float every = std::max(PunchEvery, 0.1f);
  transform().localPosition = rootRest_ + transform().right() * (0.06f * std::sin(t * 1.3f));
  if (hips_) hips_->localPosition = hipsRest_ + Vec3{0, 0.025f * std::sin(t * 7.0f), 0};

  // With PunchEvery 0.7 and t = 1.0 the quotient is 1.43: cycle 1, phase 0.43, so the right hand
  // punches and reach is about 0.43 on the way back.
  const long cycle = static_cast<long>(std::floor(t / every));
  const float phase = t / every - static_cast<float>(cycle);
  const int hand = static_cast<int>(cycle & 1);
  // Out and back in the first half of the cycle, guard up for the rest.
  const float reach = phase < 0.5f ? std::sin(phase * 2.0f * kPi) : 0.0f;
  for (int i = 0; i < 2; ++i) {
    if (!hands_[i]) continue;
    const float e = i == hand ? reach : 0.0f;
    hands_[i]->localPosition = handRest_[i] + Vec3{0, -0.05f * e, 0.42f * e};
  }
  // Phase 0.25 is where reach peaks at 1. Remembering the cycle keeps the later frames of the same
  // cycle from hitting again.
  if (cycle != cycle_ && phase >= 0.25f) {
    cycle_ = cycle;
    ++punches_;
    if (Opponent) Opponent->TakeHit(Damage);
    const AudioClip* punch = AudioClips::Find("Punch");
    if (auto* sound = GetComponent<AudioSource>(); sound && punch && sound->isActiveAndEnabled()) {
      sound->PlayOneShot(punch, 0.8f);
    }
  }
}

void PreviewSparring::TakeHit(float amount) {
  Life = std::max(0.1f, Life - amount);
  if (LifeBar) LifeBar->SetFillAmount(Life);
}

}  // namespace eng
