/*
 * Sets the global listener volume once, in Awake. A missing setting reads 0 and so gives full
 * volume; other values leave the volume unchanged.
 */
#include "shell/Sound_ON_OFF.h"

#include "fighters/GameKeys.h"
#include "platform/AudioListener.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

void Sound_ON_OFF::Awake() {
  switch (eng::Prefs::GetInt(mma::keys::pref::Options_SoundSetting)) {
    case 0:
      eng::AudioListener::SetVolume(1);
      break;
    case 1:
      eng::AudioListener::SetVolume(0);
      break;
    default:
      eng::Log::Info("Incorrect intelligence level.");
  }
}

MMA_REGISTER_COMPONENT(Sound_ON_OFF) {}
