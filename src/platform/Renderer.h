#pragma once
// Draws its object with a list of materials. sharedMaterials are the materials as the data names
// them, possibly shared with other renderers; materials() gives this renderer its own copies on
// first use, so that dressing one fighter does not dress the other. Switched off, it draws nothing.
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"

namespace eng {

class Renderer : public Component {
  MMA_COMPONENT(Renderer)
  Renderer() = default;
  // A copy shares the original's current materials until it asks for its own.
  Renderer(const Renderer& other) : Component(other), sharedMaterials(other.sharedMaterials) {}

  std::vector<Material*> sharedMaterials;

  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(Material* material);
  // This renderer's own materials (copies of the shared ones, made once).
  const std::vector<Material*>& materials();
  Material* material();
  // Gives the renderer these materials as its own.
  void SetMaterials(std::vector<Material*> own);

 private:
  bool ownMaterials_ = false;
};

}  // namespace eng
