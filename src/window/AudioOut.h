#pragma once
// Sound through SDL where a device exists: every sound the world starts (its audio history) plays
// the clip's samples from assets/Audio/<clip>.wav, at the volume the history records, while the
// listener is not paused. A clip without a file, or a machine without a device, stays silent.
// The history records starts only, so a sound plays once through (a looping one included) and
// stopping a source does not cut it.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class World;

class AudioOut {
 public:
  static constexpr int kVoices = 24;

  AudioOut() = default;
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;
  ~AudioOut();

  // False (and silence from then on) when there is no device.
  bool Open();
  void Close();
  bool open() const { return device_ != 0; }

  // Starts what the world began to play since the last call.
  void Update(const World& world);
  // The clips started so far that had samples (tests).
  int started() const { return started_; }

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;  // interleaved stereo
    size_t at = 0;
    float volume = 0;
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  void Mix(float* out, int frames);
  const std::vector<float>* Samples(std::string_view clip);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::array<Voice, kVoices> voices_{};
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<std::vector<float>>, NameHash, std::equal_to<>> clips_;
  long lastFrame_ = -1;
  bool paused_ = false;
  int started_ = 0;
};

}  // namespace eng
