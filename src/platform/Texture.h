#pragma once
// Textures, referenced by resource name ("Skins/Pale", "Gloves/Red"). Headless there are no
// pixels: the known names (and optional sizes) are listed in assets/Textures/index.json, as a list
// of names or of {"name", "width", "height"} entries. A name that is not listed logs a warning and
// gives no texture, so a material given it has none.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Texture {
  std::string name;
  float width = 0, height = 0;
};

namespace Textures {
const Texture* Load(std::string_view name);  // nullptr and a warning when not listed
const Texture* Find(std::string_view name);  // the same without the warning
// Makes a texture known under a name (tests); an existing one keeps its address.
// Every listed texture directly in a folder ("Eyes", "Flags"), ordered by name.
std::vector<const Texture*> InFolder(std::string_view folder);
const Texture* Add(std::string_view name, float width = 0, float height = 0);
// A new texture made at run time (compositing); never found by name, lives as long as the process.
const Texture* Create(std::string_view name, float width, float height);
}  // namespace Textures

void from_json(const nlohmann::json& j, const Texture*& texture);

}  // namespace eng
