/*
 * Registers the component's text and font size on top of Graphic's fields.
 */
#include "platform/Text.h"

namespace eng {

MMA_REGISTER_COMPONENT(Text) {
  b.Base<Graphic>();
  b.Field("text", &Text::text).Field("fontSize", &Text::fontSize);
}

}  // namespace eng
