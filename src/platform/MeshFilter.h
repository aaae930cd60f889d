#pragma once
// The vertex data of a rigid mesh and the component that holds one for its object's renderer.
// Crowds swap whole vertex arrays frame by frame and props are merged into one mesh at start, so
// this geometry is what those components rebuild; the window front end may draw it later. Meshes
// are shared: several filters can show the same mesh, and changing it changes all of them.
// As data (a field of MeshFilter or of a component listing meshes):
//   {"name": "Crowd", "vertices": [[x, y, z], ...], "uv": [[u, v], ...], "triangles": [0, 1, 2, ...]}
// optionally with "normals", "uv3", "uv4" and "blendShapes" (names).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Vec2.h"

namespace eng {

struct MeshGeometry {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv, uv3, uv4;
  std::vector<int> triangles;
  std::vector<std::string> blendShapeNames;
};

void from_json(const nlohmann::json& j, MeshGeometry& mesh);
// null gives no mesh.
void from_json(const nlohmann::json& j, std::shared_ptr<MeshGeometry>& mesh);

class MeshFilter : public Component {
  MMA_COMPONENT(MeshFilter)
  std::shared_ptr<MeshGeometry> sharedMesh;
};

}  // namespace eng
