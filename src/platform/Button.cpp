/*
 * Exposes the button's click event as a data field named onClick.
 */
#include "platform/Button.h"

namespace eng {

MMA_REGISTER_COMPONENT(Button) {
  b.Base<Selectable>();
  b.Field("onClick", &Button::onClick);
}

}  // namespace eng
