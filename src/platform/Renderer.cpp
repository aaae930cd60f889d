/*
 * Keeps one material list and a flag for whether its entries are this renderer's own; materials()
 * replaces them in place with copies when they are not.
 */
#include "platform/Renderer.h"

#include "platform/GameObject.h"
#include "platform/Render.h"

namespace eng {

MMA_REGISTER_COMPONENT(Renderer) { b.Field("materials", &Renderer::sharedMaterials); }

void Renderer::SetSharedMaterial(Material* material) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(material);
  } else {
    sharedMaterials.front() = material;
  }
  // Clears ownership for the whole list, so the next materials() call copies every non-null slot,
  // not just the first.
  ownMaterials_ = false;
}

const std::vector<Material*>& Renderer::materials() {
  if (!ownMaterials_) {
    RenderSystem& render = gameObject()->world().GetSystem<RenderSystem>();
    for (Material*& m : sharedMaterials) {
      // Empty slots stay null, so slot numbers do not shift.
      if (!m) continue;
      Material copy = *m;
      copy.name = m->name + " (Instance)";
      m = render.NewMaterial(copy);
    }
    ownMaterials_ = true;
  }
  return sharedMaterials;
}

Material* Renderer::material() {
  const auto& own = materials();
  return own.empty() ? nullptr : own.front();
}

void Renderer::SetMaterials(std::vector<Material*> own) {
  sharedMaterials = std::move(own);
  ownMaterials_ = true;
}

}  // namespace eng
