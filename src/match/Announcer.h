#pragma once
// The ring announcer: the welcome line a second after the fight scene opens, and the verdict lines
// the final ring scene asks for. Each line is laid once over whatever the announcer's own audio
// source is playing.
#include "platform/Component.h"

namespace eng {
struct AudioClip;
}

namespace mma {

class Announcer : public eng::Component {
  MMA_COMPONENT(Announcer)

  const eng::AudioClip* WelcomeSound_Clip = nullptr;
  const eng::AudioClip* WelcomeSound1_Clip = nullptr;
  const eng::AudioClip* TKO_Sound_Clip = nullptr;
  const eng::AudioClip* KO_Sound_Clip = nullptr;
  const eng::AudioClip* Winner_By_Decission = nullptr;
  const eng::AudioClip* Winner_By_Submission = nullptr;

  void Start() override;

  void WelcomeSound();
  void WelcomeSound1();
  void TKOSound();
  void KO_Sound();
  void Winner_By_DecissionF();
  void Winner_By_SubmissionF();

 private:
  eng::Routine Welcome();
  void Say(const eng::AudioClip* clip);
};

}  // namespace mma
