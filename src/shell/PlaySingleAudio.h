#pragma once
// The feedback sound of stores, menus, results and the fight: plays its one clip, or one clip of
// its list drawn at random, on the audio source of its own object, looping off.
#include <vector>

#include "platform/Component.h"

namespace eng {
struct AudioClip;
}

class PlaySingleAudio : public eng::Component {
  MMA_COMPONENT(PlaySingleAudio)

  const eng::AudioClip* SoundFile = nullptr;
  std::vector<const eng::AudioClip*> soundFiles;

  void SucessSound();
  void SucessSoundRandom();

 private:
  void PlayOnOwnSource(const eng::AudioClip* clip);
};
