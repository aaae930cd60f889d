/*
 * Registers the image's fields on top of its base's. The fill amount is bound directly, without
 * SetFillAmount's clamp.
 */
#include "platform/Image.h"

namespace eng {

MMA_REGISTER_COMPONENT(Image) { Image::Describe(b); }

void Image::Describe(TypeBuilder<Image>& b) {
  b.Base<Graphic>();
  b.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
  b.Field("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace eng
