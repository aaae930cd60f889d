/*
 * Registers the canvas's drawing order as a data field.
 */
#include "platform/Canvas.h"

namespace eng {

MMA_REGISTER_COMPONENT(Canvas) { b.Field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace eng
