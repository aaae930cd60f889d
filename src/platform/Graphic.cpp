/*
 * Registers the component and makes its tint and touch flag known by name.
 */
#include "platform/Graphic.h"

namespace eng {

MMA_REGISTER_COMPONENT(Graphic) { b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

}  // namespace eng
