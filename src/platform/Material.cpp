/*
 * Stores a material's properties in three lists of name and value, one per value type, and fills
 * them from JSON. The typed accessors go through Get and Put, which scan a list from the front.
 * Read lays its data over what the material already holds, and from_json turns a name or an inline
 * object into a material obtained from the render system.
 */
#include "platform/Material.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

namespace eng {

namespace {
// The result points into the table and goes stale when Put appends an entry, so the getters copy
// the value out at once.
template <class V>
const V* Get(const std::vector<std::pair<std::string, V>>& table, std::string_view key) {
  for (const auto& [k, v] : table) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Overwriting in place keeps each name at most once per table, which Get relies on when it stops
// at the first match.
template <class V>
void Put(std::vector<std::pair<std::string, V>>& table, std::string_view key, const V& value) {
  for (auto& [k, v] : table) {
    if (k == key) {
      v = value;
      return;
    }
  }
  table.emplace_back(std::string(key), value);
}
}  // namespace

Color Material::GetColor(std::string_view property) const {
  const Color* c = Get(colors_, property);
  return c ? *c : Color{0, 0, 0, 0};
}
void Material::SetColor(std::string_view property, const Color& value) { Put(colors_, property, value); }

float Material::GetFloat(std::string_view property) const {
  const float* f = Get(floats_, property);
  return f ? *f : 0.0f;
}
void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

const Texture* Material::GetTexture(std::string_view property) const {
  // Two levels of pointer: the outer is null when the name is absent, the inner when the property
  // was set to no texture. Both read as nullptr.
  const Texture* const* t = Get(textures_, property);
  return t ? *t : nullptr;
}
void Material::SetTexture(std::string_view property, const Texture* texture) { Put(textures_, property, texture); }

bool Material::HasProperty(std::string_view property) const {
  // Tests for the entry, not its value, so a texture property set to nullptr still counts as
  // present.
  return Get(colors_, property) || Get(floats_, property) || Get(textures_, property);
}

bool Material::Read(const nlohmann::json& data, std::string_view source) {
  if (!data.is_object()) {
    Log::Warning("Material " + std::string(source) + " is not an object");
    return false;
  }
  // A section of the wrong type is skipped, but a wrong value inside one, such as a string among
  // the floats, throws and ends the read. Whatever was applied before that stays in the material.
  try {
    if (auto n = data.find("name"); n != data.end() && n->is_string()) name = n->get<std::string>();
    if (auto m = data.find("mainTexture"); m != data.end() && m->is_string())
      mainTextureProperty = m->get<std::string>();
    if (auto c = data.find("mainColor"); c != data.end() && c->is_string()) colorProperty = c->get<std::string>();
    if (auto cs = data.find("colors"); cs != data.end() && cs->is_object()) {
      for (auto it = cs->begin(); it != cs->end(); ++it) SetColor(it.key(), it.value().get<Color>());
    }
    if (auto fs = data.find("floats"); fs != data.end() && fs->is_object()) {
      for (auto it = fs->begin(); it != fs->end(); ++it) SetFloat(it.key(), it.value().get<float>());
    }
    if (auto ts = data.find("textures"); ts != data.end() && ts->is_object()) {
      for (auto it = ts->begin(); it != ts->end(); ++it) {
        const Texture* t = nullptr;
        // Called directly because get<>() with a pointer type asks the JSON library for a pointer
        // to its own stored value, not for a conversion.
        from_json(it.value(), t);
        SetTexture(it.key(), t);
      }
    }
  } catch (const nlohmann::json::exception& e) {
    Log::Warning("Bad material " + std::string(source) + ": " + e.what());
    return false;
  }
  return true;
}

void from_json(const nlohmann::json& j, Material*& material) {
  // Cleared first, so a missing world, or JSON that is neither string nor object, leaves no
  // material.
  material = nullptr;
  if (!World::HasCurrent()) return;
  RenderSystem& render = World::Current().GetSystem<RenderSystem>();
  if (j.is_string()) {
    material = j.get<std::string>().empty() ? nullptr : render.SharedMaterial(j.get<std::string>());
  } else if (j.is_object()) {
    material = render.NewMaterial(Material(j.value("name", std::string("Material"))));
    // The result is not used: an inline object with a bad value still gives a material, holding
    // what was read up to there.
    material->Read(j, "inline");
  }
}

}  // namespace eng
