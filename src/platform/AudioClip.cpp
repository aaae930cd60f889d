/*
 * Keeps one process-wide table of clips by name, filled from the listing document on first use.
 * Every lookup or addition first goes through Read, which loads the list again when the assets
 * folder has changed. Entries are never removed, so the pointers handed out stay good.
 */
#include "platform/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

namespace {
class ClipList {
 public:
  const AudioClip* Find(std::string_view name) {
    Read();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
  }

  const AudioClip* Add(std::string_view name, float length) {
    Read();
    auto it = clips_.find(name);
    // The first length wins: a clip added as 2.4 s stays so even if another folder's list says 3.
    if (it != clips_.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>(AudioClip{std::string(name), length});
    const AudioClip* raw = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return raw;
  }

 private:
  // Once per assets folder, keeping what was known before.
  void Read() {
    const std::filesystem::path& folder = DataFolder::AssetsPath();
    if (read_ && readFrom_ == folder) return;
    // Set before anything is loaded, because Add below calls Read again and would otherwise
    // recurse without end. It also means a missing or malformed list is not retried until the
    // folder changes.
    read_ = true;
    readFrom_ = folder;
    constexpr const char* kDocument = "Audio/clips";
    if (!Resources::Exists(kDocument)) return;
    const Json& doc = Resources::LoadJson(kDocument);
    if (!doc.is_object()) {
      Log::Warning("Audio/clips.json is not an object of clip lengths");
      return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (!it.value().is_number() || it.value().get<double>() < 0) {
        Log::Warning("Audio/clips.json: clip " + it.key() + " needs a length in seconds");
        continue;
      }
      Add(it.key(), it.value().get<float>());
    }
  }

  bool read_ = false;
  std::filesystem::path readFrom_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

ClipList& Clips() {
  static ClipList list;
  return list;
}
}  // namespace

namespace AudioClips {
const AudioClip* Find(std::string_view name) { return Clips().Find(name); }

const AudioClip* Load(std::string_view name) {
  const AudioClip* c = Clips().Find(name);
  // An empty name means no clip was wanted, so it gives nullptr without a warning.
  if (!c && !name.empty()) Log::Warning("Missing audio clip: " + std::string(name));
  return c;
}

const AudioClip* Add(std::string_view name, float length) { return Clips().Add(name, length < 0 ? 0 : length); }
}  // namespace AudioClips

void from_json(const nlohmann::json& j, const AudioClip*& clip) {
  // Any value that is not a string, null included, quietly clears the pointer.
  clip = j.is_string() ? AudioClips::Load(j.get<std::string>()) : nullptr;
}

}  // namespace eng
