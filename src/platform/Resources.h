#pragma once
// Authored content under assets/, loaded by resource path without extension ("Fighters/Name").
// A template is an object hierarchy as JSON:
//   {"name": "...", "tag": "...", "active": true, "layer": 0,
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//    "components": [{"type": "HitScript", "enabled": true, "fields": {"Damage": 3, "Body": "Hips"}}],
//    "children": [ ...nodes... ]}
// A node may be {"template": "Rigs/Fighter", "name": ...} to nest another template.
// Reference fields are object paths relative to the template root ("Hips/Spine"); "" is none.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Json = nlohmann::json;

class Template {
 public:
  Template(std::string path, Json data) : path_(std::move(path)), data_(std::move(data)) {}
  const std::string& path() const { return path_; }
  std::string name() const;
  const Json& data() const { return data_; }

 private:
  std::string path_;
  Json data_;
};

namespace Resources {
// Template at assets/<path>.json; nullptr (and a warning) when missing or malformed.
const Template* Load(std::string_view path);
// Every template directly in the folder, sorted by file name.
std::vector<const Template*> LoadAll(std::string_view folder);
// Any JSON document under assets/ (controllers, clips, tables); null Json when missing.
const Json& LoadJson(std::string_view path);
// Starts reading a JSON document for a LoadJson that follows, on a worker thread (the scene load
// names its large controllers before it builds, so they are read while it builds).
void Prefetch(std::string_view path);
// The same for a template, for a Load that follows (a scene names its large templates before it
// builds); one already read, or smaller than minBytes on disk, is left to the Load.
void PrefetchTemplate(std::string_view path, std::uintmax_t minBytes = 0);
// True when assets/<path><extension> is missing or under `bytes` long (too small to be worth a worker).
bool SmallerThan(std::string_view path, std::uintmax_t bytes, std::string_view extension = ".json");
// True while a template is being read ahead on a worker thread.
bool BeingRead(std::string_view path);
// A template made from others (a template with a scene's patches applied), made by `make` the
// first time `key` is asked for and kept with the cache.
const Template* Derived(const std::string& key, std::string_view path, const std::function<Json()>& make);
bool Exists(std::string_view path);
// The bytes of assets/<path><extension>, uncached and without logging, so a worker thread may read;
// false when absent, with `warning` set when the name is refused.
bool ReadText(std::string_view path, std::string_view extension, std::string& text, std::string& warning);
// Parses content as every document is parsed (comments allowed, depth limited); false with
// `warning` ("Malformed content <where>: ...") when it is not JSON.
bool ParseJson(std::string_view text, const std::string& where, Json& out, std::string& warning);
std::filesystem::path FullPath(std::string_view path, std::string_view extension = ".json");
// Forgets cached content (tests that write fixtures, or a changed assets folder).
void ClearCache();
// A template made in code, kept under the given path (tests).
const Template* Add(std::string path, Json data);
}  // namespace Resources

// Template data names a template by its resource path ("Shell/LoopSound"); "" or null is none,
// and a missing one logs a warning.
void from_json(const Json& j, const Template*& tpl);

}  // namespace eng
