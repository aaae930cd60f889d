/*
 * Looks up textures by resource name in one shared index, built on first use, and keeps textures
 * made at run time apart from it.
 */
#include "platform/Texture.h"

#include <deque>

#include "platform/AssetIndex.h"
#include "platform/Log.h"

namespace eng {

namespace {
AssetIndex<Texture>& Index() {
  static AssetIndex<Texture> index("Textures/index");
  return index;
}
}  // namespace

namespace Textures {
const Texture* Find(std::string_view name) { return Index().Find(name); }

std::vector<const Texture*> InFolder(std::string_view folder) { return Index().InFolder(folder); }

const Texture* Load(std::string_view name) {
  const Texture* t = Index().Find(name);
  if (!t && !name.empty()) Log::Warning("Missing texture: " + std::string(name));
  return t;
}

const Texture* Add(std::string_view name, float width, float height) { return Index().Add(name, width, height); }

const Texture* Create(std::string_view name, float width, float height) {
  // A deque, since push_back leaves its earlier elements in place, so pointers already handed out
  // stay valid.
  static std::deque<Texture> made;
  made.push_back({std::string(name), width, height});
  return &made.back();
}
}  // namespace Textures

// Anything but a string gives null without a warning.
void from_json(const nlohmann::json& j, const Texture*& texture) {
  texture = j.is_string() ? Textures::Load(j.get<std::string>()) : nullptr;
}

}  // namespace eng
