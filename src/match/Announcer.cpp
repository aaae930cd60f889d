/*
 * Plays announcer clips. Start launches a routine that waits and then plays the welcome clip,
 * while the other lines play when their methods are called; all of them go through Say.
 */
#include "match/Announcer.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace mma {

void Announcer::Start() { StartRoutine("Welcome", Welcome()); }

eng::Routine Announcer::Welcome() {
  // Suspends only this routine; the rest of the game keeps running.
  co_await eng::Wait::Seconds(1.0f);
  WelcomeSound();
}

// Looks the source up on every call, and a missing source or clip makes the line silent instead of
// failing.
void Announcer::Say(const eng::AudioClip* clip) {
  auto* source = GetComponent<eng::AudioSource>();
  if (source && clip) source->PlayOneShot(clip);
}

void Announcer::WelcomeSound() { Say(WelcomeSound_Clip); }
void Announcer::WelcomeSound1() { Say(WelcomeSound1_Clip); }
void Announcer::TKOSound() { Say(TKO_Sound_Clip); }
void Announcer::KO_Sound() { Say(KO_Sound_Clip); }
void Announcer::Winner_By_DecissionF() { Say(Winner_By_Decission); }
void Announcer::Winner_By_SubmissionF() { Say(Winner_By_Submission); }

// The clip fields and the methods that play them are registered under separate names.
MMA_REGISTER_COMPONENT(Announcer) {
  b.Field("WelcomeSound_Clip", &Announcer::WelcomeSound_Clip)
      .Field("WelcomeSound1_Clip", &Announcer::WelcomeSound1_Clip)
      .Field("TKO_Sound_Clip", &Announcer::TKO_Sound_Clip)
      .Field("KO_Sound_Clip", &Announcer::KO_Sound_Clip)
      .Field("Winner_By_Decission", &Announcer::Winner_By_Decission)
      .Field("Winner_By_Submission", &Announcer::Winner_By_Submission);
  b.Method("WelcomeSound", &Announcer::WelcomeSound)
      .Method("WelcomeSound1", &Announcer::WelcomeSound1)
      .Method("TKOSound", &Announcer::TKOSound)
      .Method("KO_Sound", &Announcer::KO_Sound)
      .Method("Winner_By_DecissionF", &Announcer::Winner_By_DecissionF)
      .Method("Winner_By_SubmissionF", &Announcer::Winner_By_SubmissionF);
}

}  // namespace mma
