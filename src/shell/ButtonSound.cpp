/*
 * Assigns the clip again on each press, since the source may hold another one by then; without a
 * source the press is silent.
 */
#include "shell/ButtonSound.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

void ButtonSound::PressedBtnSound() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) return;
  // The source's looping flag is the layout's business.
  source->clip = BtnSound;
  source->Play();
}

MMA_REGISTER_COMPONENT(ButtonSound) {
  b.Field("BtnSound", &ButtonSound::BtnSound);
  b.Method("PressedBtnSound", &ButtonSound::PressedBtnSound);
}
