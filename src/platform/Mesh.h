#pragma once
// What the game asks of a mesh headless: its name and its blend shapes, in order. As data either
// {"name": "Base", "blendShapes": ["Fat", "Muscle", ...]} or a name whose shapes are listed in
// assets/Meshes/<name>.json (the same object); a name without that file is a mesh without shapes.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Mesh {
  std::string name;
  std::vector<std::string> blendShapeNames;

  int blendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
  // -1 when the mesh has no shape of that name.
  int GetBlendShapeIndex(std::string_view shape) const;
  // "" for an index out of range.
  const std::string& GetBlendShapeName(int index) const;
};

void from_json(const nlohmann::json& j, Mesh& mesh);

}  // namespace eng
