/*
 * Plays the fixed press state on the object's own Animator, or does nothing without one.
 */
#include "shell/PressButton.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void PressButton::PressBtn() {
  if (auto* animator = GetComponent<eng::Animator>()) animator->Play("ButtonPressingAnim");
}

MMA_REGISTER_COMPONENT(PressButton) { b.Method("PressBtn", &PressButton::PressBtn); }
