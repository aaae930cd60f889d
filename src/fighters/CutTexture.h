#pragma once
// Composites a cut overlay onto a face texture: straight-alpha "over" (top over bottom). Used for
// the left-eye cut at a knock-out.
#include <vector>

#include "platform/Math.h"

namespace eng {
struct Texture;
}

namespace mma {

// Straight (not premultiplied) colours, row by row.
struct CutImage {
  int width = 0, height = 0;
  std::vector<eng::Color> pixels;
};

class CutTexture {
 public:
  // False (and the message "AlphaBlend only works with two equal sized images" logged) when the
  // sizes differ. A pixel whose resulting alpha is 0 is fully transparent black.
  static bool AlphaBlend(const CutImage& bottom, const CutImage& top, CutImage& out);
  // Headless textures carry only their size: the same check, then a new texture of that size.
  static const eng::Texture* AlphaBlend(const eng::Texture* bottom, const eng::Texture* top);
  static eng::Color Over(const eng::Color& bottom, const eng::Color& top);
};

}  // namespace mma
