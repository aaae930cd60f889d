#pragma once
// The frame source of a crowd's vertex animation: one stored vertex array per animation frame,
// captured from the meshes of the linked PlayMeshSequence when `Activate` is set (an authoring
// step; the scene usually carries the captured frames as data).
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace mma {

class PlayMeshSequence;

// One vertex array: one frame of a crowd.
struct VecPos {
  std::vector<eng::Vec3> vertices;
};
// {"vertices": [[x, y, z], ...]} or the bare list.
void from_json(const nlohmann::json& j, VecPos& v);

class MeshVerts : public eng::Component {
  MMA_COMPONENT(MeshVerts)

  PlayMeshSequence* playMeshSequence = nullptr;
  bool Activate = false;
  int FrameCounter = 0;
  float overTime = 0;
  std::vector<VecPos> VertsList;
  std::map<int, VecPos> FrameMap;

  void Update() override;
};

}  // namespace mma
