/*
 * Switches the combo bar object on and off through two methods that can be called by name, and
 * does nothing while no bar is assigned.
 */
#include "fighters/ComboBarsScript.h"

#include "platform/GameObject.h"

namespace mma {

void ComboBarsScript::ShowComboBtns() {
  if (ComboBarGO) ComboBarGO->SetActive(true);
}

void ComboBarsScript::HideComboBtns() {
  if (ComboBarGO) ComboBarGO->SetActive(false);
}

MMA_REGISTER_COMPONENT(ComboBarsScript) {
  b.Field("ComboBarGO", &ComboBarsScript::ComboBarGO);
  b.Method("ShowComboBtns", &ComboBarsScript::ShowComboBtns);
  b.Method("HideComboBtns", &ComboBarsScript::HideComboBtns);
}

}  // namespace mma
