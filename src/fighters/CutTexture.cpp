/*
 * Blends a top image over a bottom one of equal size. The pixel version runs Over on each pair of
 * pixels, while the texture version creates a texture without computing any pixels.
 */
#include "fighters/CutTexture.h"

#include "platform/Log.h"
#include "platform/Texture.h"

namespace mma {

namespace {
constexpr const char* kSizeError = "AlphaBlend only works with two equal sized images";
}

// With top alpha 0.5 over bottom alpha 0.5, a is 0.75 and wb 0.25, so the top colour counts for
// two thirds. Dividing by a turns the weighted sum back into straight colour.
eng::Color CutTexture::Over(const eng::Color& bottom, const eng::Color& top) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  // Nothing covers this pixel: transparent, rather than a division by zero.
  if (a <= 0.0f) return eng::Color{0, 0, 0, 0};
  const float wb = bottom.a * (1.0f - top.a);
  return eng::Color{(top.r * top.a + bottom.r * wb) / a, (top.g * top.a + bottom.g * wb) / a,
                    (top.b * top.a + bottom.b * wb) / a, a};
}

// On a mismatch out stays untouched. The pixel counts are compared as well because the loop
// indexes both vectors by the bottom's count.
bool CutTexture::AlphaBlend(const CutImage& bottom, const CutImage& top, CutImage& out) {
  if (bottom.width != top.width || bottom.height != top.height || bottom.pixels.size() != top.pixels.size()) {
    eng::Log::Error(kSizeError);
    return false;
  }
  out.width = bottom.width;
  out.height = bottom.height;
  out.pixels.resize(bottom.pixels.size());
  for (size_t i = 0; i < bottom.pixels.size(); ++i) out.pixels[i] = Over(bottom.pixels[i], top.pixels[i]);
  eng::Log::Info("CREATED CUT");
  return true;
}

const eng::Texture* CutTexture::AlphaBlend(const eng::Texture* bottom, const eng::Texture* top) {
  if (!bottom || !top) return nullptr;
  if (bottom->width != top->width || bottom->height != top->height) {
    eng::Log::Error(kSizeError);
    return nullptr;
  }
  const eng::Texture* made = eng::Textures::Create(bottom->name + "+" + top->name, bottom->width, bottom->height);
  eng::Log::Info("CREATED CUT");
  return made;
}

}  // namespace mma
