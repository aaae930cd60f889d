/*
 * Forwards a trigger name, given by the layout's caller through the registered method, to the
 * animator beside it.
 */
#include "shell/StopAnimatorOnClick.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void StopAnimatorOnClick::SetTriggerName(std::string triggerName) {
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger(triggerName);
}

MMA_REGISTER_COMPONENT(StopAnimatorOnClick) { b.Method("SetTriggerName", &StopAnimatorOnClick::SetTriggerName); }
