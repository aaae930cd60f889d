/*
 * Caches the object's audio source and plays the clip on it as a one-shot when the registered
 * method is called; without a source or a clip it does nothing.
 */
#include "shell/TriggerSounds.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

void TriggerSounds::Start() { AudioSourceThis = GetComponent<eng::AudioSource>(); }

void TriggerSounds::PlayAhSound2() {
  if (!AudioSourceThis) AudioSourceThis = GetComponent<eng::AudioSource>();  // an event before Start
  if (AudioSourceThis && AhSound) AudioSourceThis->PlayOneShot(AhSound);
}

MMA_REGISTER_COMPONENT(TriggerSounds) {
  b.Field("AhSound", &TriggerSounds::AhSound).Field("AudioSourceThis", &TriggerSounds::AudioSourceThis);
  b.Method("PlayAhSound2", &TriggerSounds::PlayAhSound2);
}
