/*
 * CombineMeshes builds a fresh mesh from the listed filters, and Start puts it on this object's
 * own filter before hiding the sources. The source meshes are only read, never changed.
 */
#include "match/MeshCombiner.h"

#include "platform/Log.h"
#include "platform/MeshFilter.h"

namespace mma {

std::shared_ptr<eng::MeshGeometry> CombineMeshes(const std::vector<eng::MeshFilter*>& filters) {
  auto out = std::make_shared<eng::MeshGeometry>();
  out->name = "Combined Mesh";
  for (const eng::MeshFilter* f : filters) {
    if (!f || !f->sharedMesh) continue;
    const eng::MeshGeometry& m = *f->sharedMesh;
    const eng::Transform& t = f->transform();
    // Triangle indices count from the start of their own mesh, so they are shifted by the vertices
    // already gathered: after a first mesh of 4 vertices, index 0 of the second becomes 4. It must
    // be taken before this mesh's vertices are added.
    const int base = static_cast<int>(out->vertices.size());
    for (const eng::Vec3& v : m.vertices) out->vertices.push_back(t.TransformPoint(v));
    for (const eng::Vec3& n : m.normals) out->normals.push_back(t.TransformDirection(n));
    out->uv.insert(out->uv.end(), m.uv.begin(), m.uv.end());
    for (const int i : m.triangles) out->triangles.push_back(base + i);
  }
  // Partial attribute lists would pair attributes with the wrong vertices.
  if (out->normals.size() != out->vertices.size()) out->normals.clear();
  if (out->uv.size() != out->vertices.size()) out->uv.clear();
  return out;
}

void MeshCombiner::Start() {
  auto* own = GetComponent<eng::MeshFilter>();
  if (!own) {
    eng::Log::Warning("MeshCombiner on " + gameObject()->name + " has no mesh filter to fill");
    return;
  }
  // The own filter may be in the list too, since its old mesh is read before being replaced here.
  own->sharedMesh = CombineMeshes(meshFilters);
  for (eng::MeshFilter* f : meshFilters) {
    if (f && f != own) f->gameObject()->SetActive(false);
  }
  gameObject()->SetActive(true);
}

MMA_REGISTER_COMPONENT(MeshCombiner) { b.Field("meshFilters", &MeshCombiner::meshFilters); }

}  // namespace mma
