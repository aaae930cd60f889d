#pragma once
// Merges static props into one mesh at start: each listed filter's mesh, moved to where its object
// stands in the world, goes into one new mesh on this object's filter; the source objects are
// hidden and this object shown.
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace eng {
class MeshFilter;
struct MeshGeometry;
}  // namespace eng

namespace mma {

class MeshCombiner : public eng::Component {
  MMA_COMPONENT(MeshCombiner)

  std::vector<eng::MeshFilter*> meshFilters;

  void Start() override;
};

// The meshes of the filters, each in world space (vertices and normals through its object's
// transform), appended into one: triangles renumbered, UV sets kept where every part has them.
std::shared_ptr<eng::MeshGeometry> CombineMeshes(const std::vector<eng::MeshFilter*>& filters);

}  // namespace mma
