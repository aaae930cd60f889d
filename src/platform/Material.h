#pragma once
// A material: colour, float and texture properties by shader property name ("_Color",
// "_MainTex", "_BaseMap", "_BumpMap", "_SpecGlossMap", "_EmissionMap", "_TintColor"...). The
// main texture and main colour are the properties that mainTextureProperty and colorProperty name
// ("_MainTex" and "_Color" unless the data says otherwise, e.g. "_BaseMap").
// Materials belong to the world's render system: shared ones by name from assets/Materials/, and
// copies that a renderer makes for itself (Renderer::materials). As data:
//   {"name": "Skin", "mainTexture": "_BaseMap", "colors": {"_Color": [1, 1, 1, 1]},
//    "floats": {"_Glossiness": 0.4}, "textures": {"_BaseMap": "Skins/Pale"}}
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace eng {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name(std::move(name)) {}

  std::string name;
  std::string mainTextureProperty = "_MainTex";
  std::string colorProperty = "_Color";

  // A property never set reads as (0, 0, 0, 0), 0 or no texture.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& value);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  const Texture* GetTexture(std::string_view property) const;
  // nullptr leaves the property without a texture.
  void SetTexture(std::string_view property, const Texture* texture);
  bool HasProperty(std::string_view property) const;

  Color color() const { return GetColor(colorProperty); }
  void SetColor(const Color& value) { SetColor(colorProperty, value); }
  const Texture* mainTexture() const { return GetTexture(mainTextureProperty); }
  void SetMainTexture(const Texture* texture) { SetTexture(mainTextureProperty, texture); }

  // Reads the data form above into this material; false (and a warning) on bad data.
  bool Read(const nlohmann::json& data, std::string_view source);

 private:
  template <class V>
  using Table = std::vector<std::pair<std::string, V>>;
  Table<Color> colors_;
  Table<float> floats_;
  Table<const Texture*> textures_;
};

// Template data names a shared material ("Arena/Floor") or gives one inline as an object; both
// come from the current world's render system.
void from_json(const nlohmann::json& j, Material*& material);

}  // namespace eng
