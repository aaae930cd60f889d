/*
 * Keeps the play state of an effect as two flags and two clock readings, with no update per frame:
 * whether it plays and how far it is are worked out from the world clock when asked.
 */
#include "platform/ParticleSystem.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eng {

MMA_REGISTER_COMPONENT(ParticleSystem) {
  b.Field("duration", &ParticleSystem::duration).Field("loop", &ParticleSystem::loop);
  b.Field("playOnAwake", &ParticleSystem::playOnAwake).Field("startDelay", &ParticleSystem::startDelay);
  b.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play));
  b.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
  b.Method("Pause", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Pause));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false); }

double ParticleSystem::Now() const { return gameObject()->world().clock.time; }

double ParticleSystem::Elapsed() const { return (paused_ ? pausedAt_ : Now()) - startedAt_; }

void ParticleSystem::Play(bool withChildren) {
  if (paused_) {
    // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15,
    // it counts from 13, so 2 seconds have passed.
    startedAt_ += Now() - pausedAt_;  // resumes where it was
    paused_ = false;
  } else if (!isPlaying()) {
    startedAt_ = Now();
  }
  playing_ = true;
  if (!withChildren) return;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
    if (p != this) p->Play(false);
  }
}

void ParticleSystem::Stop(bool withChildren) {
  playing_ = paused_ = false;
  if (!withChildren) return;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    if (p != this) p->Stop(false);
  }
}

void ParticleSystem::Pause(bool withChildren) {
  if (isPlaying()) {
    paused_ = true;
    pausedAt_ = Now();
  }
  if (!withChildren) return;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
    if (p != this) p->Pause(false);
  }
}

// The end of a one-shot is found here, as playing_ stays set until Stop; that is why Play can
// restart a finished one. The start delay counts as playing.
bool ParticleSystem::isPlaying() const {
  if (!playing_ || paused_) return false;
  return loop || Elapsed() < startDelay + duration - 1e-9;
}

float ParticleSystem::time() const {
  if (!playing_) return 0.0f;
  const double t = Elapsed() - startDelay;
  if (t <= 0) return 0.0f;
  // With a delay of 1 and a duration of 5, 13 seconds elapsed give 2. A zero duration would make
  // fmod return NaN, so it takes the line below.
  if (loop && duration > 0) return static_cast<float>(std::fmod(t, duration));
  return static_cast<float>(std::min<double>(t, duration));
}

}  // namespace eng
