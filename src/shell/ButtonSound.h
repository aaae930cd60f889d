#pragma once
// The click of a button: plays its clip on the audio source of its own object.
#include "platform/Component.h"

namespace eng {
struct AudioClip;
}

class ButtonSound : public eng::Component {
  MMA_COMPONENT(ButtonSound)

  const eng::AudioClip* BtnSound = nullptr;

  void PressedBtnSound();
};
