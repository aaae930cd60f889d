/*
 * Loads vertex data from JSON and registers the component that holds it.
 */
#include "platform/MeshFilter.h"

namespace eng {

void from_json(const nlohmann::json& j, MeshGeometry& mesh) {
  mesh.name = j.value("name", std::string());
  // Absent keys leave their arrays as they were, empty for a new mesh.
  if (auto it = j.find("vertices"); it != j.end()) it->get_to(mesh.vertices);
  if (auto it = j.find("normals"); it != j.end()) it->get_to(mesh.normals);
  if (auto it = j.find("uv"); it != j.end()) it->get_to(mesh.uv);
  if (auto it = j.find("uv3"); it != j.end()) it->get_to(mesh.uv3);
  if (auto it = j.find("uv4"); it != j.end()) it->get_to(mesh.uv4);
  if (auto it = j.find("triangles"); it != j.end()) it->get_to(mesh.triangles);
  if (auto it = j.find("blendShapes"); it != j.end()) it->get_to(mesh.blendShapeNames);
}

void from_json(const nlohmann::json& j, std::shared_ptr<MeshGeometry>& mesh) {
  if (j.is_null()) {
    mesh.reset();
    return;
  }
  // Filled before it is assigned, so a throw while reading leaves the old pointer in place.
  auto m = std::make_shared<MeshGeometry>();
  from_json(j, *m);
  mesh = std::move(m);
}

MMA_REGISTER_COMPONENT(MeshFilter) { b.Field("sharedMesh", &MeshFilter::sharedMesh); }

}  // namespace eng
