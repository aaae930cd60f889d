#pragma once
// The referee's count over a fallen fighter, on the HUD's count object (one for both fighters).
// It ticks once a second from 1 to 10, raises the computer opponent at the count it was given and
// the player once the getting-up contest is won, and counts out whoever is still down. Hiding the
// count object stops it.
#include "platform/Component.h"

namespace eng {
class Animator;
class AudioSource;
class Text;
struct AudioClip;
}  // namespace eng

namespace mma {

class HealthScript;

// The count's timeline, from the start of the count.
inline constexpr float kFirstCountSeconds = 1.15f;  // "1"
inline constexpr float kOutAfterTenSeconds = 0.1f;  // "OUT" after the second of "10"

class CountDown : public eng::Component {
  MMA_COMPONENT(CountDown)
  eng::Text* CountDownText = nullptr;
  eng::AudioSource* AudioS = nullptr;
  const eng::AudioClip* One = nullptr;
  const eng::AudioClip* Two = nullptr;
  const eng::AudioClip* Three = nullptr;
  const eng::AudioClip* Four = nullptr;
  const eng::AudioClip* Five = nullptr;
  const eng::AudioClip* Six = nullptr;
  const eng::AudioClip* Seven = nullptr;
  const eng::AudioClip* Eight = nullptr;
  const eng::AudioClip* Nine = nullptr;
  const eng::AudioClip* Ten = nullptr;
  const eng::AudioClip* HandsUp = nullptr;
  const eng::AudioClip* Out = nullptr;
  eng::Animator* CountTextAnimC = nullptr;
  eng::AudioSource* BackGroundBeep = nullptr;
  const eng::AudioClip* Beep = nullptr;
  bool PlayerLayDownBool = false;  // the fallen fighter is the player
  bool GettingUPStop = false;      // the fallen fighter has been released to get up
  int GettingUPInt = 0;            // the count at which the computer opponent gets up; 11: never
  bool endGettingUpP1 = false;     // the player's get-up has been started
  HealthScript* Player1HealthScript = nullptr;
  HealthScript* Player2HealthScript = nullptr;

  void StartCountDown();

  // The count reached so far (0 before "1"), for the log and the tests.
  int count() const { return count_; }

 private:
  eng::Routine Count();
  void Tick(int n);
  void Say(const eng::AudioClip* clip);
  void ResolveFighters();
  HealthScript* Fallen() const;

  int count_ = 0;
};

}  // namespace mma
