/*
 * Stores blend-shape weights by index beside the mesh they belong to, checking each index before
 * use.
 */
#include "platform/SkinnedMeshRenderer.h"

#include "platform/Log.h"

namespace eng {

MMA_REGISTER_COMPONENT(SkinnedMeshRenderer) {
  b.Base<Renderer>();
  b.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh mesh) {
  sharedMesh = std::move(mesh);
  weights_.assign(sharedMesh.blendShapeNames.size(), 0.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  // Checked against the weights themselves, which can differ in number from the shapes if
  // sharedMesh was assigned directly.
  return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= sharedMesh.blendShapeCount()) {
    Log::Warning("SkinnedMeshRenderer on " + name() + ": mesh " + sharedMesh.name + " has no blend shape " +
                 std::to_string(index));
    return;
  }
  // Brings the weights in line with the current mesh before writing; surviving entries keep their
  // values and new ones start at 0.
  if (weights_.size() != sharedMesh.blendShapeNames.size()) weights_.resize(sharedMesh.blendShapeNames.size(), 0.0f);
  weights_[index] = weight;
}

}  // namespace eng
