/*
 * Plays the ring's sounds over two independent channels: the commentator's source and the audio
 * source on this object. Commentator calls go through Say, which decides whether to speak and
 * draws a random line, and then through SayClip, which plays it; ring sounds go through PlayOwn.
 * Since each channel holds one clip, a new sound replaces the one before it on the same channel,
 * while the other channel carries on. The public methods differ in their clip or list and, for the
 * commentator, in whether they wait for silence.
 */
#include "match/Sounds.h"

#include <string>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace mma {

// Checks the source itself as well, because TenSecondsComFunc comes here directly without passing
// through Say.
void Sounds::SayClip(const eng::AudioClip* clip) {
  // A commentator switched off (DisableComSounds) stays silent.
  if (!comSource || !comSource->isActiveAndEnabled()) return;
  // The clip is assigned before Play, so a line still running is replaced by the new one.
  comSource->clip = clip;
  comSource->Play();
}

// Tests the source first, then silence, then the list. A commentator who is switched off or busy
// therefore leaves no warning about an empty list; the warning appears when a line would really
// have been spoken.
void Sounds::Say(const ClipList& lines, bool waitForSilence, const char* listName) {
  if (!comSource || !comSource->isActiveAndEnabled()) return;
  if (waitForSilence && comSource->isPlaying()) return;
  // An empty list would index out of range; the line is simply not said.
  if (lines.empty()) {
    eng::Log::Warning(std::string("Sounds: no commentator line in ") + listName);
    return;
  }
  // Relies on Range leaving out its upper end: a list of three lines must give index 0, 1 or 2.
  SayClip(lines[eng::Random::Range(0, static_cast<int>(lines.size()))]);
}

// Bell, music and stingers share this one source, so ringing the bell cuts off music that is still
// playing. If the source is missing or disabled, the request is dropped.
void Sounds::PlayOwn(const eng::AudioClip* clip) {
  auto* own = GetComponent<eng::AudioSource>();
  if (!own || !own->isActiveAndEnabled()) return;
  own->clip = clip;
  own->Play();
}

// The second argument sets the priority: false cuts into the current line, true gives way to it.
// Strikes and blocks come often and give way, while a knock-down or knock-out must be heard at
// once and cuts in.
void Sounds::WelcomeComFunc() { Say(comWelcomeSounds, false, "comWelcomeSounds"); }
void Sounds::IntroComFunc() { Say(comIntroSounds, false, "comIntroSounds"); }
void Sounds::CornerComFunc() { Say(comCornerSounds, true, "comCornerSounds"); }
void Sounds::ComFunc() { Say(comSounds, false, "comSounds"); }
void Sounds::PunchComFunc() { Say(comPunchSounds, true, "comPunchSounds"); }
// Draws from the same list as PunchComFunc; a separate list would need a new field and its
// registration.
void Sounds::SpecialComFunc() { Say(comPunchSounds, true, "comPunchSounds"); }
void Sounds::PunchBodyComFunc() { Say(comPunchBody, true, "comPunchBody"); }
void Sounds::PunchHookComFunc() { Say(comPunchHook, true, "comPunchHook"); }
void Sounds::PunchUppercutComFunc() { Say(comPunchUppercut, true, "comPunchUppercut"); }
void Sounds::BlockComFunc() { Say(comBlockSounds, true, "comBlockSounds"); }
void Sounds::CriticalComFunc() { Say(criticalComSounds, false, "criticalComSounds"); }
void Sounds::ClinchComFunc() { Say(comClinchSounds, false, "comClinchSounds"); }
void Sounds::KDComFunc() { Say(KnockdownComSounds, false, "KnockdownComSounds"); }
void Sounds::TryingToGetUpFromKOComFunc() { Say(TryingGetUpFromKOComSounds, true, "TryingGetUpFromKOComSounds"); }
void Sounds::GetUpFromKOComFunc() { Say(GetUpFromKOComSounds, true, "GetUpFromKOComSounds"); }
void Sounds::KOComFunc() { Say(KOComSounds, false, "KOComSounds"); }
void Sounds::BetweenTheRoundsComFunc() { Say(comBetweenTheRoundsSounds, false, "comBetweenTheRoundsSounds"); }
void Sounds::NextRoundComFunc() { Say(comNextRoundSounds, false, "comNextRoundSounds"); }
// Plays the clapper on the commentator's source with no check for silence. RoundTimer makes that
// check itself before calling, so a line in progress is not cut off there; another caller has to
// do the same if it wants that.
void Sounds::TenSecondsComFunc() { SayClip(RoundEndsTapping); }

// Deactivates the source's whole object, after which Say and SayClip return early. No method of
// this class switches it on again.
void Sounds::DisableComSounds() {
  if (comSource) comSource->gameObject()->SetActive(false);
}

void Sounds::BoxingBell2() { PlayOwn(BoxingBellSound); }

void Sounds::StartingSoundFunc() {
  // The flag picks the walk-in music. If the chosen clip is unset, the source is left alone and
  // whatever it is playing goes on.
  const eng::AudioClip* music = KorvathStartBool ? StartingSoundKorvath : StartingSound;
  if (music) PlayOwn(music);
}

void Sounds::MusicBetweenRounds2() {
  if (KorvathStartBool) {
    PlayOwn(KorvathBetweenTheRounds);
  } else if (NewRoundSound) {
    PlayOwn(NewRoundSound);
  }
}

void Sounds::PlayCriticalSound() { PlayOwn(CriticalHitSound); }
void Sounds::CompleteCiritcalSoundFunc() { PlayOwn(CompleteCriticalSound); }
// The same clip as TenSecondsComFunc, but on the object's own source: it cuts off music or the
// bell here, not the commentator.
void Sounds::RoundEndsTappingFunc() { PlayOwn(RoundEndsTapping); }
void Sounds::BoxLogoSoundPlay() { PlayOwn(BoxLogoSound); }
void Sounds::WinSoundFunc() { PlayOwn(WinSound); }

// These strings are the names by which data and calls from outside the code find the members, so
// an odd spelling has to stay as it is on both sides.
MMA_REGISTER_COMPONENT(Sounds) {
  b.Field("KorvathBetweenTheRounds", &Sounds::KorvathBetweenTheRounds)
      .Field("BoxingBellSound", &Sounds::BoxingBellSound)
      .Field("CriticalHitSound", &Sounds::CriticalHitSound)
      .Field("StartingSound", &Sounds::StartingSound)
      .Field("StartingSoundKorvath", &Sounds::StartingSoundKorvath)
      .Field("RoundEndsTapping", &Sounds::RoundEndsTapping)
      .Field("NewRoundSound", &Sounds::NewRoundSound)
      .Field("BoxLogoSound", &Sounds::BoxLogoSound)
      .Field("WinSound", &Sounds::WinSound)
      .Field("BGSoundGO", &Sounds::BGSoundGO)
      .Field("CompleteCriticalSound", &Sounds::CompleteCriticalSound)
      .Field("KorvathStartBool", &Sounds::KorvathStartBool)
      .Field("comSource", &Sounds::comSource)
      .Field("comWelcomeSounds", &Sounds::comWelcomeSounds)
      .Field("comCornerSounds", &Sounds::comCornerSounds)
      .Field("comIntroSounds", &Sounds::comIntroSounds)
      .Field("comPunchSounds", &Sounds::comPunchSounds)
      .Field("comPunchBody", &Sounds::comPunchBody)
      .Field("comPunchHook", &Sounds::comPunchHook)
      .Field("comPunchUppercut", &Sounds::comPunchUppercut)
      .Field("comBlockSounds", &Sounds::comBlockSounds)
      .Field("comSounds", &Sounds::comSounds)
      .Field("criticalComSounds", &Sounds::criticalComSounds)
      .Field("comClinchSounds", &Sounds::comClinchSounds)
      .Field("KnockdownComSounds", &Sounds::KnockdownComSounds)
      .Field("GetUpFromKOComSounds", &Sounds::GetUpFromKOComSounds)
      .Field("TryingGetUpFromKOComSounds", &Sounds::TryingGetUpFromKOComSounds)
      .Field("KOComSounds", &Sounds::KOComSounds)
      .Field("comBetweenTheRoundsSounds", &Sounds::comBetweenTheRoundsSounds)
      .Field("comNextRoundSounds", &Sounds::comNextRoundSounds);
  b.Method("WelcomeComFunc", &Sounds::WelcomeComFunc)
      .Method("IntroComFunc", &Sounds::IntroComFunc)
      .Method("CornerComFunc", &Sounds::CornerComFunc)
      .Method("ComFunc", &Sounds::ComFunc)
      .Method("PunchComFunc", &Sounds::PunchComFunc)
      .Method("SpecialComFunc", &Sounds::SpecialComFunc)
      .Method("PunchBodyComFunc", &Sounds::PunchBodyComFunc)
      .Method("PunchHookComFunc", &Sounds::PunchHookComFunc)
      .Method("PunchUppercutComFunc", &Sounds::PunchUppercutComFunc)
      .Method("BlockComFunc", &Sounds::BlockComFunc)
      .Method("CriticalComFunc", &Sounds::CriticalComFunc)
      .Method("ClinchComFunc", &Sounds::ClinchComFunc)
      .Method("KDComFunc", &Sounds::KDComFunc)
      .Method("TryingToGetUpFromKOComFunc", &Sounds::TryingToGetUpFromKOComFunc)
      .Method("GetUpFromKOComFunc", &Sounds::GetUpFromKOComFunc)
      .Method("KOComFunc", &Sounds::KOComFunc)
      .Method("BetweenTheRoundsComFunc", &Sounds::BetweenTheRoundsComFunc)
      .Method("NextRoundComFunc", &Sounds::NextRoundComFunc)
      .Method("TenSecondsComFunc", &Sounds::TenSecondsComFunc)
      .Method("DisableComSounds", &Sounds::DisableComSounds);
  b.Method("BoxingBell2", &Sounds::BoxingBell2)
      .Method("StartingSoundFunc", &Sounds::StartingSoundFunc)
      .Method("MusicBetweenRounds2", &Sounds::MusicBetweenRounds2)
      .Method("PlayCriticalSound", &Sounds::PlayCriticalSound)
      .Method("CompleteCiritcalSoundFunc", &Sounds::CompleteCiritcalSoundFunc)
      .Method("RoundEndsTappingFunc", &Sounds::RoundEndsTappingFunc)
      .Method("BoxLogoSoundPlay", &Sounds::BoxLogoSoundPlay)
      .Method("WinSoundFunc", &Sounds::WinSoundFunc);
}

}  // namespace mma
