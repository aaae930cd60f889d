#pragma once
// Sprites of the interface, referenced by resource name ("MoveSprites/Jab", "Flags/Germany").
// Headless there are no pixels: the known names (and optional sizes in pixels) are listed in
// assets/Sprites/index.json, as a list of names or of {"name", "width", "height"} entries.
// A name that is not listed logs a warning and gives no sprite, so the widget stays blank.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Sprite {
  std::string name;
  float width = 0, height = 0;
};

namespace Sprites {
// The listed sprite of that name; nullptr and a warning when it is not listed.
const Sprite* Load(std::string_view name);
// The same without the warning.
const Sprite* Find(std::string_view name);
// Makes a sprite known (tests, sprites built at run time); an existing one keeps its address.
// Every listed sprite directly in a folder ("Eyes", "Flags"), ordered by name.
std::vector<const Sprite*> InFolder(std::string_view folder);
const Sprite* Add(std::string_view name, float width = 0, float height = 0);
}  // namespace Sprites

// Template data names a sprite by its resource name; "" or null is none.
void from_json(const nlohmann::json& j, const Sprite*& sprite);

}  // namespace eng
