#pragma once
// The ears of the scene (on the main camera). Its volume and pause are global to the world and
// last across scene loads; volume 0 silences everything that plays (the audio history records
// volume 0). pause is kept for an audio back end; headless, sounds and their clocks go on.
#include "platform/Component.h"

namespace eng {

class AudioListener : public Component {
  MMA_COMPONENT(AudioListener)

  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace eng
