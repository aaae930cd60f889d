#pragma once
// The world's sound: the listener's global volume and pause, and, headless, a record of every
// sound started (what, from which object, when, how loud) so tests can assert sounds.
// Sounds run on the unscaled clock: slow motion and a paused game do not stretch them.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/World.h"

namespace eng {

struct AudioPlay {
  double time = 0;  // game time (as the log stamps it)
  long frame = 0;
  // Names are kept once by the world's audio system, so recording a sound mid-fight allocates nothing.
  std::string_view source;  // the object of the audio source
  std::string_view clip;
  bool oneShot = false;
  float volume = 0;  // what is heard: source volume x one-shot scale x listener volume; 0 when muted
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(World& world);

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);
  bool listenerPaused() const { return paused_; }
  void SetListenerPaused(bool paused) { paused_ = paused; }

  // `clip` names a listed clip, whose name lives as long as the process.
  void Record(std::string_view source, const AudioClip& clip, bool oneShot, float volume);
  const std::vector<AudioPlay>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // The world's one copy of a name (kept for the world's life; new names are few: sources and clips).
  std::string_view Intern(std::string_view name);

 private:
  static constexpr size_t kMaxHistory = 10000;
  World& world_;
  float listenerVolume_ = 1.0f;
  bool paused_ = false;
  std::vector<AudioPlay> history_;
  std::set<std::string, std::less<>> names_;
};

namespace Audio {
// The sounds started in the current world, oldest first (the last 10000).
const std::vector<AudioPlay>& History();
void ClearHistory();
}  // namespace Audio

}  // namespace eng
