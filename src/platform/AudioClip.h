#pragma once
// Sound clips, referenced by resource name. Headless there is no sample data: the clips and their
// lengths in seconds are listed in assets/Audio/clips.json as {"Bell": 2.4, "Punch1": 0.35, ...}.
// A name that is not listed logs a warning and gives no clip.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds at pitch 1
};

namespace AudioClips {
// The listed clip; nullptr and a warning when it is not listed.
const AudioClip* Load(std::string_view name);
const AudioClip* Find(std::string_view name);
// Makes a clip known (tests, clips made at run time); an existing one keeps its address and length.
const AudioClip* Add(std::string_view name, float length);
}  // namespace AudioClips

// Template data names a clip by its resource name; "" or null is none.
void from_json(const nlohmann::json& j, const AudioClip*& clip);

}  // namespace eng
