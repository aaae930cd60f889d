#pragma once
// A renderer of a deforming mesh (a fighter's body, shorts, beard) with blend-shape weights, one
// per shape of sharedMesh, 0 at first (usually 0 to 100).
#include <string_view>
#include <vector>

#include "platform/Mesh.h"
#include "platform/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
  MMA_COMPONENT(SkinnedMeshRenderer)
  Mesh sharedMesh;

  void Awake() override { weights_.assign(sharedMesh.blendShapeNames.size(), 0.0f); }

  // Replaces the mesh; the weights start again at 0.
  void SetSharedMesh(Mesh mesh);
  int GetBlendShapeIndex(std::string_view shape) const { return sharedMesh.GetBlendShapeIndex(shape); }
  // 0 for an index the mesh does not have.
  float GetBlendShapeWeight(int index) const;
  // An index the mesh does not have logs a warning and changes nothing.
  void SetBlendShapeWeight(int index, float weight);

 private:
  std::vector<float> weights_;
};

}  // namespace eng
