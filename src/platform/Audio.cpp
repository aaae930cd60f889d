/*
 * Keeps the listener volume and a bounded log of started sounds, whose source names are interned
 * so that a record holds only views.
 */
#include "platform/Audio.h"

#include "platform/Math.h"

namespace eng {

AudioSystem::AudioSystem(World& world) : world_(world) { history_.reserve(kMaxHistory); }

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = Clamp01(volume); }

void AudioSystem::Record(std::string_view source, const AudioClip& clip, bool oneShot, float volume) {
  // At 10000 records the oldest 1000 go in one move, so the shifting cost falls on one call in a
  // thousand.
  if (history_.size() >= kMaxHistory) history_.erase(history_.begin(), history_.begin() + kMaxHistory / 10);
  history_.push_back({world_.clock.time, world_.clock.frameCount, Intern(source), clip.name, oneShot, volume});
}

std::string_view AudioSystem::Intern(std::string_view name) {
  auto it = names_.find(name);
  // Set nodes never move, so views handed out earlier survive later insertions.
  if (it == names_.end()) it = names_.emplace(name).first;
  return *it;
}

namespace Audio {
const std::vector<AudioPlay>& History() {
  static const std::vector<AudioPlay> kNone;
  return World::HasCurrent() ? World::Current().GetSystem<AudioSystem>().history() : kNone;
}

void ClearHistory() {
  if (World::HasCurrent()) World::Current().GetSystem<AudioSystem>().ClearHistory();
}
}  // namespace Audio

}  // namespace eng
