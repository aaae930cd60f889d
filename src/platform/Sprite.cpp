/*
 * Looks sprites up by name in one shared index, which is created on first use; loading and JSON
 * reading add a warning for unknown names.
 */
#include "platform/Sprite.h"

#include "platform/AssetIndex.h"
#include "platform/Log.h"

namespace eng {

namespace {
AssetIndex<Sprite>& Index() {
  static AssetIndex<Sprite> index("Sprites/index");
  return index;
}
}  // namespace

namespace Sprites {
const Sprite* Find(std::string_view name) { return Index().Find(name); }

std::vector<const Sprite*> InFolder(std::string_view folder) { return Index().InFolder(folder); }

const Sprite* Load(std::string_view name) {
  const Sprite* s = Index().Find(name);
  // An empty name means no sprite was wanted, so it passes silently.
  if (!s && !name.empty()) Log::Warning("Missing sprite: " + std::string(name));
  return s;
}

const Sprite* Add(std::string_view name, float width, float height) { return Index().Add(name, width, height); }
}  // namespace Sprites

void from_json(const nlohmann::json& j, const Sprite*& sprite) {
  // Anything but a string, null included, clears the pointer without a warning.
  sprite = j.is_string() ? Sprites::Load(j.get<std::string>()) : nullptr;
}

}  // namespace eng
