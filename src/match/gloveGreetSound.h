#pragma once
// The glove touch of the greeting before the first bell, played by an event of the greeting clip.
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace eng {
class AudioSource;
}

namespace mma {

class gloveGreetSound : public eng::Component {
  MMA_COMPONENT(gloveGreetSound)

  eng::AudioSource* ThisAudioSource = nullptr;
  const eng::AudioClip* GloveGreetSound = nullptr;

  void PlayGreetGloveGround();
};

}  // namespace mma
