/*
 * Plays clips by mixing them into a float stereo stream that SDL pulls on its own audio thread.
 * Update runs on the caller's thread: it picks the new plays out of the world's history, fetches
 * their samples and puts them into voices, which Callback has Mix add up. Both threads use the
 * voices, so Update changes them under the device lock. They hold bare pointers into the clip
 * cache, which keeps its vectors until the object is destroyed.
 */
#include "window/AudioOut.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeName.h"
#include "platform/World.h"

namespace eng {

AudioOut::~AudioOut() { Close(); }

namespace {
// Whether the machine has anything to play sound on: a sound card, a sound server, or a driver that
// was asked for by name. Without one, SDL's probing only fills the console with the sound
// libraries' complaints.
bool SoundAvailable() {
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return false;
  const std::filesystem::path dir(runtime);
  return std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec);
}
}  // namespace

bool AudioOut::Open() {
  if (device_) return true;
  if (!SoundAvailable()) {
    Log::Info("No audio device: sound stays silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOut::Callback;
  want.userdata = this;
  // With 0 allowed changes SDL converts for the hardware itself, so Mix can rely on float stereo
  // at 44100.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (!device_) {
    Log::Info(std::string("No audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::Close() {
  if (!device_) return;
  // Closing waits for a running callback to end, so the voices can be reset afterwards without the
  // lock.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  voices_ = {};
}

// Mix adds to the buffer, so it is zeroed first. A stereo frame takes 8 bytes: 8192 bytes make
// 1024 frames.
void AudioOut::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  static_cast<AudioOut*>(self)->Mix(out, bytes / static_cast<int>(2 * sizeof(float)));
}

// Adds up the voices and clamps the sum, so two at 0.8 give 1.0, not 1.6. The position counts
// floats, two to a frame, and a voice that reaches its end is freed for Update to reuse.
void AudioOut::Mix(float* out, int frames) {
  for (Voice& v : voices_) {
    if (!v.samples) continue;
    const size_t left = (v.samples->size() - v.at) / 2;
    const size_t n = std::min(left, static_cast<size_t>(frames));
    const float* src = v.samples->data() + v.at;
    for (size_t i = 0; i < n * 2; ++i) out[i] += src[i] * v.volume;
    v.at += n * 2;
    if (v.at >= v.samples->size()) v = Voice{};
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Loads a clip on first use, converted to the device's rate, and caches the result. A missing or
// unreadable clip is cached as null, so the disk is not asked again.
const std::vector<float>* AudioOut::Samples(std::string_view clip) {
  if (auto it = clips_.find(clip); it != clips_.end()) return it->second.get();
  std::unique_ptr<std::vector<float>> data;
  const auto path = Resources::FullPath("Audio/" + std::string(clip), ".wav");
  std::error_code ec;
  if (IsSafeName(clip) && std::filesystem::exists(path, ec)) {
    SDL_AudioSpec have{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &have, &buffer, &length)) {
      SDL_AudioCVT cvt;
      if (SDL_BuildAudioCVT(&cvt, have.format, have.channels, have.freq, AUDIO_F32SYS, 2, spec_.freq) >= 0) {
        // The conversion works in place and may grow the data, so the buffer has room for len_mult
        // times the input; len_cvt then tells how much is valid.
        std::vector<Uint8> work(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
          data = std::make_unique<std::vector<float>>(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
          std::memcpy(data->data(), work.data(), data->size() * sizeof(float));
        }
      }
      SDL_FreeWAV(buffer);
    } else {
      Log::Warning("Unreadable sound " + path.string() + ": " + SDL_GetError());
    }
  }
  const std::vector<float>* raw = data.get();
  clips_.emplace(clip, std::move(data));
  return raw;
}

void AudioOut::Update(const World& world) {
  const auto* audio = world.FindSystem<AudioSystem>();
  const long frame = world.clock.frameCount;
  if (!audio) {
    lastFrame_ = frame;
    return;
  }
  if (device_ && audio->listenerPaused() != paused_) {
    paused_ = audio->listenerPaused();
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  }
  const auto& history = audio->history();
  // The plays since the last call are the newest entries; the history may have been trimmed.
  size_t first = history.size();
  while (first > 0 && history[first - 1].frame > lastFrame_) --first;
  // With lastFrame_ 10 and plays at frames 9, 10, 11, 11, the search stops at index 2. The mark
  // moves even without a device, so old plays are not started later.
  lastFrame_ = frame;
  if (!device_) return;
  for (size_t i = first; i < history.size(); ++i) {
    const AudioPlay& play = history[i];
    if (play.volume <= 0) continue;
    const std::vector<float>* samples = Samples(play.clip);
    if (!samples || samples->empty()) continue;
    // The samples are loaded before locking, so reading a file does not hold up the callback.
    SDL_LockAudioDevice(device_);
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.samples; });
    if (slot == voices_.end()) {
      slot = std::max_element(voices_.begin(), voices_.end(),
                              [](const Voice& a, const Voice& b) { return a.at < b.at; });  // the oldest gives way
    }
    *slot = {samples, 0, std::min(play.volume, 1.0f)};
    SDL_UnlockAudioDevice(device_);
    ++started_;
  }
}

}  // namespace eng
