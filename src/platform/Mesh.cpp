/*
 * Reads a mesh's name and blend shape names from JSON and looks shapes up by name or index.
 */
#include "platform/Mesh.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

// With duplicate names the first one wins.
int Mesh::GetBlendShapeIndex(std::string_view shape) const {
  for (size_t i = 0; i < blendShapeNames.size(); ++i) {
    if (blendShapeNames[i] == shape) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Mesh::GetBlendShapeName(int index) const {
  // Lives as long as the program, so an empty name can be returned by reference.
  static const std::string kNone;
  return index >= 0 && index < blendShapeCount() ? blendShapeNames[index] : kNone;
}

namespace {
void ReadShapes(const nlohmann::json& j, Mesh& mesh) {
  auto shapes = j.find("blendShapes");
  if (shapes == j.end() || !shapes->is_array()) return;
  for (const auto& s : *shapes) {
    // Entries that are not strings are skipped, and later shapes move down an index.
    if (s.is_string()) mesh.blendShapeNames.push_back(s.get<std::string>());
  }
}
}  // namespace

void from_json(const nlohmann::json& j, Mesh& mesh) {
  // Starts afresh, so reading into a used mesh keeps no old shapes.
  mesh = Mesh{};
  if (j.is_object()) {
    mesh.name = j.value("name", std::string());
    ReadShapes(j, mesh);
  } else if (j.is_string()) {
    mesh.name = j.get<std::string>();
    const std::string path = "Meshes/" + mesh.name;
    if (!mesh.name.empty() && Resources::Exists(path)) {
      const nlohmann::json& doc = Resources::LoadJson(path);
      if (doc.is_object()) ReadShapes(doc, mesh);
    }
  }
}

}  // namespace eng
