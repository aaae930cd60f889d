#pragma once
// A source of sound on an object. Play starts its clip from the beginning (cutting off what it
// played); it plays for the clip's length divided by the pitch, or on and on with loop. PlayOneShot
// lays a clip over whatever plays, at a volume scale, without changing `clip`. isPlaying is true
// while the clip or a one-shot still sounds; Stop ends both. With playOnAwake the clip starts when
// the source is enabled; switching the source or its object off stops it. Every start is recorded
// in the world's audio history (Audio::History).
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace eng {

class AudioSource : public Component {
  MMA_COMPONENT(AudioSource)
  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool playOnAwake = true;
  bool mute = false;

  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the playing clip (pitch applied, wrapped when looping); 0 when stopped.
  float time() const;
  // The clip that Play started (`clip` may have been changed since).
  const AudioClip* playingClip() const { return playing_; }

 private:
  double Now() const;
  // Seconds of real time the clip takes at the current pitch; infinite at pitch 0.
  double Span(const AudioClip& c) const;

  const AudioClip* playing_ = nullptr;
  double startedAt_ = 0;
  double pausedAt_ = -1;  // >= 0 while paused
  double oneShotEnd_ = -1;
};

}  // namespace eng
