/*
 * Both sound methods go through PlayOnOwnSource, which sets up the object's audio source and
 * starts it, or does nothing without one.
 */
#include "shell/PlaySingleAudio.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

void PlaySingleAudio::PlayOnOwnSource(const eng::AudioClip* clip) {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) return;
  source->loop = false;
  source->clip = clip;
  source->Play();
}

void PlaySingleAudio::SucessSound() { PlayOnOwnSource(SoundFile); }

void PlaySingleAudio::SucessSoundRandom() {
  if (soundFiles.empty()) return;
  // The size is the upper bound, so the draw has to stay below it: three clips need 0 to 2. An
  // empty list has already returned.
  PlayOnOwnSource(soundFiles[eng::Random::Range(0, static_cast<int>(soundFiles.size()))]);
}

MMA_REGISTER_COMPONENT(PlaySingleAudio) {
  b.Field("SoundFile", &PlaySingleAudio::SoundFile).Field("soundFiles", &PlaySingleAudio::soundFiles);
  b.Method("SucessSound", &PlaySingleAudio::SucessSound)
      .Method("SucessSoundRandom", &PlaySingleAudio::SucessSoundRandom);
}
