/*
 * Switches the effect on at enable; nothing here switches it off.
 */
#include "progression/BoostUIEffect.h"

#include "platform/GameObject.h"

void BoostUIEffect::OnEnable() {
  if (BoostEffect) BoostEffect->SetActive(true);
}

MMA_REGISTER_COMPONENT(BoostUIEffect) { b.Field("BoostEffect", &BoostUIEffect::BoostEffect); }
