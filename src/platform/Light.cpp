/*
 * Registers the light's colour, intensity and range as named fields.
 */
#include "platform/Light.h"

namespace eng {

MMA_REGISTER_COMPONENT(Light) {
  b.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("range", &Light::range);
}

}  // namespace eng
