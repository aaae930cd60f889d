/*
 * Registers the switch's fields and tells listeners when its state changes.
 */
#include "platform/Toggle.h"

namespace eng {

MMA_REGISTER_COMPONENT(Toggle) { Toggle::Describe(b); }

void Toggle::Describe(TypeBuilder<Toggle>& b) {
  b.Base<Selectable>();
  b.Field("isOn", &Toggle::isOn_).Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
  // Setting the state it already has fires no event.
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

}  // namespace eng
