#pragma once
// The ring's sound: bell, walk-in and between-rounds music, stingers, clapper, logo whoosh and win
// jingle on the object's own (first) audio source, and the commentator on `comSource`, who speaks
// one line at a time. Lines that "wait" are dropped while the commentator is speaking; the others
// cut in. Every operation replaces the clip of its source and plays it from the start.
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace eng {
class AudioSource;
}

namespace mma {

class Sounds : public eng::Component {
  MMA_COMPONENT(Sounds)

  using ClipList = std::vector<const eng::AudioClip*>;

  const eng::AudioClip* KorvathBetweenTheRounds = nullptr;
  const eng::AudioClip* BoxingBellSound = nullptr;
  const eng::AudioClip* CriticalHitSound = nullptr;
  const eng::AudioClip* StartingSound = nullptr;
  const eng::AudioClip* StartingSoundKorvath = nullptr;
  const eng::AudioClip* RoundEndsTapping = nullptr;
  const eng::AudioClip* NewRoundSound = nullptr;
  const eng::AudioClip* BoxLogoSound = nullptr;
  const eng::AudioClip* WinSound = nullptr;
  eng::GameObject* BGSoundGO = nullptr;
  const eng::AudioClip* CompleteCriticalSound = nullptr;
  bool KorvathStartBool = false;
  eng::AudioSource* comSource = nullptr;
  ClipList comWelcomeSounds;
  ClipList comCornerSounds;
  ClipList comIntroSounds;
  ClipList comPunchSounds;
  ClipList comPunchBody;
  ClipList comPunchHook;
  ClipList comPunchUppercut;
  ClipList comBlockSounds;
  ClipList comSounds;
  ClipList criticalComSounds;
  ClipList comClinchSounds;
  ClipList KnockdownComSounds;
  ClipList GetUpFromKOComSounds;
  ClipList TryingGetUpFromKOComSounds;
  ClipList KOComSounds;
  ClipList comBetweenTheRoundsSounds;
  ClipList comNextRoundSounds;

  // Commentator lines.
  void WelcomeComFunc();
  void IntroComFunc();
  void CornerComFunc();  // waits
  void ComFunc();
  void PunchComFunc();          // waits
  void SpecialComFunc();        // waits; kicks share the punch lines
  void PunchBodyComFunc();      // waits
  void PunchHookComFunc();      // waits
  void PunchUppercutComFunc();  // waits
  void BlockComFunc();          // waits
  void CriticalComFunc();
  void ClinchComFunc();
  void KDComFunc();
  void TryingToGetUpFromKOComFunc();  // waits
  void GetUpFromKOComFunc();          // waits
  void KOComFunc();
  void BetweenTheRoundsComFunc();
  void NextRoundComFunc();
  void TenSecondsComFunc();
  void DisableComSounds();

  // Ring sounds on the own source.
  void BoxingBell2();
  void StartingSoundFunc();
  void MusicBetweenRounds2();
  void PlayCriticalSound();
  void CompleteCiritcalSoundFunc();
  void RoundEndsTappingFunc();
  void BoxLogoSoundPlay();
  void WinSoundFunc();

 private:
  // One line drawn from the list; with waitForSilence the line is dropped while one is playing.
  void Say(const ClipList& lines, bool waitForSilence, const char* listName);
  void SayClip(const eng::AudioClip* clip);
  void PlayOwn(const eng::AudioClip* clip);
};

}  // namespace mma
