#pragma once
// A particle effect (sweat, blood, confetti, fog). Play starts it (after startDelay), and it plays
// for `duration` seconds of game time, or on and on with `loop`; Stop ends it. Play and Stop also
// reach the particle systems below it unless told not to. With playOnAwake it starts when enabled;
// switching it or its object off stops it. Runs on the scaled clock, so slow motion slows it.
#include "platform/Component.h"

namespace eng {

class ParticleSystem : public Component {
  MMA_COMPONENT(ParticleSystem)
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  void Play() { Play(true); }
  void Play(bool withChildren);
  void Stop() { Stop(true); }
  void Stop(bool withChildren);
  void Pause() { Pause(true); }
  void Pause(bool withChildren);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !isPlaying() && !paused_; }
  // Seconds since it started playing (wrapped by the duration when looping; 0 when stopped).
  float time() const;

 private:
  double Now() const;
  double Elapsed() const;

  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;
  double pausedAt_ = 0;
};

}  // namespace eng
