#pragma once
// An on/off switch; a click flips it. Changing the state through SetIsOn tells onValueChanged.
#include "platform/Event.h"
#include "platform/Selectable.h"

namespace eng {

class Toggle : public Selectable {
  MMA_COMPONENT(Toggle)
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void Awake() override { onValueChanged.SetContext(gameObject()); }
  void OnClick() override { SetIsOn(!isOn_); }

  static void Describe(TypeBuilder<Toggle>& b);

 private:
  bool isOn_ = true;
};

}  // namespace eng
