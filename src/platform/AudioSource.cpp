/*
 * Works out playback from timestamps on the unscaled clock, with no per-frame update. Play stores
 * a start time, UnPause shifts it, and isPlaying and time measure from it. One-shots are tracked
 * apart, by a single end time.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace eng {

MMA_REGISTER_COMPONENT(AudioSource) {
  b.Field("clip", &AudioSource::clip).Field("loop", &AudioSource::loop).Field("volume", &AudioSource::volume);
  b.Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute);
  b.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
  b.Method("Pause", &AudioSource::Pause).Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
  // Runs on every enable, so a source switched off and on again restarts its clip.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Now() const { return gameObject()->world().clock.unscaledTime; }

double AudioSource::Span(const AudioClip& c) const {
  const double p = std::fabs(pitch);
  // A 2.4 s clip at pitch 2 or -2 lasts 1.2 s; at a pitch near 0 it never ends.
  return p < 1e-6 ? std::numeric_limits<double>::infinity() : c.length / p;
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("AudioSource on " + name() + " has no clip to play");
    return;
  }
  playing_ = clip;
  startedAt_ = Now();
  pausedAt_ = -1;
  AudioSystem& audio = gameObject()->world().GetSystem<AudioSystem>();
  audio.Record(name(), *clip, false, mute ? 0.0f : volume * audio.listenerVolume());
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on " + name() + " was given no clip for a one-shot");
    return;
  }
  // Overlapping one-shots keep only the latest end, fixed at the pitch of this moment; Pause does
  // not hold it back.
  oneShotEnd_ = std::max(oneShotEnd_, Now() + Span(*oneShot));
  AudioSystem& audio = gameObject()->world().GetSystem<AudioSystem>();
  audio.Record(name(), *oneShot, true, mute ? 0.0f : volume * volumeScale * audio.listenerVolume());
}

void AudioSource::Stop() {
  playing_ = nullptr;
  pausedAt_ = -1;
  oneShotEnd_ = -1;
}

void AudioSource::Pause() {
  if (playing_ && pausedAt_ < 0) pausedAt_ = Now();
}

void AudioSource::UnPause() {
  if (pausedAt_ < 0) return;
  // Moves the start by the length of the pause: started at 10, paused at 12, resumed at 15 gives
  // 13, so 2 s still count as played.
  startedAt_ += Now() - pausedAt_;
  pausedAt_ = -1;
}

bool AudioSource::isPlaying() const {
  const double now = Now();
  if (oneShotEnd_ > now) return true;
  if (!playing_ || pausedAt_ >= 0) return false;
  // The small tolerance keeps rounding in the clock from stretching a clip past its end.
  return loop || now - startedAt_ < Span(*playing_) - 1e-9;
}

float AudioSource::time() const {
  if (!playing_) return 0.0f;
  const double at = (pausedAt_ >= 0 ? pausedAt_ : Now()) - startedAt_;
  double t = at * std::fabs(pitch);
  // Must come before the fmod, which gives NaN for a zero length.
  if (playing_->length <= 0) return 0.0f;
  if (loop) return static_cast<float>(std::fmod(t, playing_->length));
  if (t >= playing_->length) return 0.0f;  // finished
  return static_cast<float>(t);
}

}  // namespace eng
