#pragma once
// A fighter's grunt, laid over whatever its source plays, on an animation event.
#include "platform/Component.h"

namespace eng {
class AudioSource;
struct AudioClip;
}  // namespace eng

class TriggerSounds : public eng::Component {
  MMA_COMPONENT(TriggerSounds)

  const eng::AudioClip* AhSound = nullptr;
  eng::AudioSource* AudioSourceThis = nullptr;

  void Start() override;
  void PlayAhSound2();
};
