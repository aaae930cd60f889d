/*
 * Update idles until Activate is set, then copies the sequence's vertex arrays into VertsList in
 * one go and clears the flag, so each request captures once.
 */
#include "match/MeshVerts.h"

#include "match/PlayMeshSequence.h"
#include "platform/MeshFilter.h"

namespace mma {

void from_json(const nlohmann::json& j, VecPos& v) {
  if (j.is_array()) {
    j.get_to(v.vertices);
  } else {
    // An object without "vertices" gives an empty frame instead of an error.
    v.vertices = j.value("vertices", std::vector<eng::Vec3>{});
  }
}

void MeshVerts::Update() {
  if (!Activate) return;
  VertsList.clear();
  FrameCounter = 0;
  overTime = 1;
  Activate = false;
  if (!playMeshSequence) return;
  for (const auto& mesh : playMeshSequence->CompleteMeshSequence) {
    // A null mesh still adds an empty entry, so frame numbers keep matching the positions in the
    // sequence.
    VertsList.push_back(VecPos{mesh ? mesh->vertices : std::vector<eng::Vec3>{}});
  }
}

MMA_REGISTER_COMPONENT(MeshVerts) {
  b.Field("playMeshSequence", &MeshVerts::playMeshSequence)
      .Field("Activate", &MeshVerts::Activate)
      .Field("FrameCounter", &MeshVerts::FrameCounter)
      .Field("overTime", &MeshVerts::overTime)
      .Field("VertsList", &MeshVerts::VertsList)
      .Field("FrameMap", &MeshVerts::FrameMap);
}

}  // namespace mma
