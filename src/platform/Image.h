#pragma once
// A picture of the interface: a sprite by resource name, tinted, optionally filled only in part
// (fillAmount 0 to 1, as bars and cooldown overlays use it). Without a sprite it draws blank.
#include <string_view>

#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace eng {

class Image : public Graphic {
  MMA_COMPONENT(Image)
  const Sprite* sprite = nullptr;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // The sprite of that resource name; a missing one logs a warning and leaves the image blank.
  void SetSprite(std::string_view name) { sprite = Sprites::Load(name); }
  void Awake() override { fillAmount_ = Clamp01(fillAmount_); }

  static void Describe(TypeBuilder<Image>& b);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace eng
