/*
 * Forwards the global volume and pause to the current world's AudioSystem, so all listeners share
 * them. With no current world, volume reads 1, pause reads false and the setters do nothing.
 */
#include "platform/AudioListener.h"

#include "platform/Audio.h"

namespace eng {

MMA_REGISTER_COMPONENT(AudioListener) {}

float AudioListener::volume() {
  return World::HasCurrent() ? World::Current().GetSystem<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (World::HasCurrent()) World::Current().GetSystem<AudioSystem>().SetListenerVolume(volume);
}

bool AudioListener::pause() {
  return World::HasCurrent() && World::Current().GetSystem<AudioSystem>().listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (World::HasCurrent()) World::Current().GetSystem<AudioSystem>().SetListenerPaused(paused);
}

}  // namespace eng
