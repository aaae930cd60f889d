/*
 * Sets the greeting clip on the audio source at each call, replacing whatever clip it held, and
 * plays it; without a source nothing happens.
 */
#include "match/gloveGreetSound.h"

#include "platform/AudioSource.h"

namespace mma {

void gloveGreetSound::PlayGreetGloveGround() {
  if (!ThisAudioSource) return;
  ThisAudioSource->clip = GloveGreetSound;
  ThisAudioSource->Play();
}

MMA_REGISTER_COMPONENT(gloveGreetSound) {
  b.Field("ThisAudioSource", &gloveGreetSound::ThisAudioSource)
      .Field("GloveGreetSound", &gloveGreetSound::GloveGreetSound);
  b.Method("PlayGreetGloveGround", &gloveGreetSound::PlayGreetGloveGround);
}

}  // namespace mma
