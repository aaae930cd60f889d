#pragma once
// A texture flip-book played once: every 0.05 s the next texture of `Sequenz` becomes the main
// texture of `SquenceMaterial` (the first 0.05 s after start); after the last one the object is
// destroyed when `destroy` is set, else hidden.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Material;
struct Texture;
}  // namespace eng

namespace mma {

class BaseSquence : public eng::Component {
  MMA_COMPONENT(BaseSquence)

  std::vector<const eng::Texture*> Sequenz;
  eng::Material* SquenceMaterial = nullptr;
  bool destroy = false;

  void Start() override;
  void NextTexture();

 private:
  size_t next_ = 0;
};

}  // namespace mma
