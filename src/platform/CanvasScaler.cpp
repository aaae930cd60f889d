/*
 * Registers the scaler's reference size and match factor as data fields.
 */
#include "platform/CanvasScaler.h"

namespace eng {

MMA_REGISTER_COMPONENT(CanvasScaler) {
  b.Field("referenceResolution", &CanvasScaler::referenceResolution);
  b.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace eng
