/*
 * Runs the count as a single routine that reads its flags again at each tick. StartCountDown looks
 * up both fighters and starts Count, which shows and speaks every number through Tick and calls
 * GetUpGround or LayDownGround on the fallen fighter. Count itself resets just endGettingUpP1 and
 * count_, so PlayerLayDownBool, GettingUPInt and GettingUPStop must hold their values for this
 * knock-down before the start.
 */
#include "fighters/CountDown.h"

#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace mma {

MMA_REGISTER_COMPONENT(CountDown) {
  b.Field("CountDownText", &CountDown::CountDownText)
      .Field("AudioS", &CountDown::AudioS)
      .Field("One", &CountDown::One)
      .Field("Two", &CountDown::Two)
      .Field("Three", &CountDown::Three)
      .Field("Four", &CountDown::Four)
      .Field("Five", &CountDown::Five)
      .Field("Six", &CountDown::Six)
      .Field("Seven", &CountDown::Seven)
      .Field("Eight", &CountDown::Eight)
      .Field("Nine", &CountDown::Nine)
      .Field("Ten", &CountDown::Ten)
      .Field("HandsUp", &CountDown::HandsUp)
      .Field("Out", &CountDown::Out)
      .Field("CountTextAnimC", &CountDown::CountTextAnimC)
      .Field("BackGroundBeep", &CountDown::BackGroundBeep)
      .Field("Beep", &CountDown::Beep)
      .Field("PlayerLayDownBool", &CountDown::PlayerLayDownBool)
      .Field("GettingUPStop", &CountDown::GettingUPStop)
      .Field("GettingUPInt", &CountDown::GettingUPInt)
      .Field("endGettingUpP1", &CountDown::endGettingUpP1)
      .Field("Player1HealthScript", &CountDown::Player1HealthScript)
      .Field("Player2HealthScript", &CountDown::Player2HealthScript);
  b.Method("StartCountDown", &CountDown::StartCountDown);
}

namespace {
constexpr const char* kNumbers[] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

// Fills just the pointers that are still unset, so fighters bound beforehand are kept. A tag that
// finds nobody leaves null, which Count checks before each call.
void CountDown::ResolveFighters() {
  eng::World& world = gameObject()->world();
  if (!Player1HealthScript) {
    if (eng::GameObject* p = world.FindWithTag("Player1")) Player1HealthScript = p->GetComponent<HealthScript>();
  }
  if (!Player2HealthScript) {
    if (eng::GameObject* p = world.FindWithTag("Player2")) Player2HealthScript = p->GetComponent<HealthScript>();
  }
}

HealthScript* CountDown::Fallen() const { return PlayerLayDownBool ? Player1HealthScript : Player2HealthScript; }

void CountDown::StartCountDown() {
  ResolveFighters();
  // One count at a time: a new knock-down restarts it.
  StopRoutine("Count");
  StartRoutine("Count", Count());
}

void CountDown::Say(const eng::AudioClip* clip) {
  if (!AudioS || !clip) return;
  AudioS->clip = clip;
  AudioS->Play();
}

// n indexes both tables and must lie between 0 and 10; the blank entry at 0 keeps each index equal
// to its spoken number.
void CountDown::Tick(int n) {
  count_ = n;
  if (CountDownText) CountDownText->text = kNumbers[n];
  const eng::AudioClip* words[] = {nullptr, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten};
  Say(words[n]);
  if (CountTextAnimC && CountTextAnimC->runtimeAnimatorController()) CountTextAnimC->Play("Start");
  FightLog::Line("Count %d", n);
}

// With the waits as set, "1" falls at 1.15 s, "2" at 2.15 s, "9" at 9.15 s, "10" at 10.15 s and
// "OUT" at 11.25 s.
eng::Routine CountDown::Count() {
  endGettingUpP1 = false;
  count_ = 0;
  if (CountDownText) CountDownText->text.clear();
  co_await eng::Wait::Seconds(kFirstCountSeconds);

  if (BackGroundBeep && Beep) {
    BackGroundBeep->clip = Beep;
    BackGroundBeep->Play();
  }
  Tick(1);
  // The loop below begins at 2, so an opponent due up at 1 needs this check of its own.
  if (!PlayerLayDownBool && GettingUPInt == 1) {
    if (Player2HealthScript) Player2HealthScript->GetUpGround();
    GettingUPStop = true;
  }
  gameObject()->SetActive(true);
  co_await eng::Wait::Seconds(1.0f);

  for (int n = 2; n <= 9; ++n) {
    Tick(n);
    if (!PlayerLayDownBool && GettingUPInt == n) {
      if (Player2HealthScript) Player2HealthScript->GetUpGround();
      GettingUPStop = true;
    }
    // The player's release is noticed at the next tick: set between 4 and 5, it raises him with
    // the 5. endGettingUpP1 keeps later ticks from raising him again while the count runs on.
    if (PlayerLayDownBool && GettingUPStop && !endGettingUpP1) {
      if (Player1HealthScript) Player1HealthScript->GetUpGround();
      GettingUPStop = true;
      endGettingUpP1 = true;
    }
    co_await eng::Wait::Seconds(1.0f);
  }

  // A release during the second after 9 skips the 10; one during the second of 10 is still caught
  // by the check that follows.
  if (!GettingUPStop) {
    Tick(10);
    co_await eng::Wait::Seconds(1.0f);
  }

  if (GettingUPStop) {
    // A player who won the contest after the tick of 9 gets up now instead of lying there for good.
    if (PlayerLayDownBool && !endGettingUpP1) {
      if (Player1HealthScript) Player1HealthScript->GetUpGround();
      endGettingUpP1 = true;
      FightLog::Line("Player1 gets up at the end of the count");
    }
    if (CountDownText) CountDownText->text.clear();
    co_return;
  }
  co_await eng::Wait::Seconds(kOutAfterTenSeconds);
  if (CountDownText) CountDownText->text = "OUT";
  FightLog::Line("Count OUT");
  if (HealthScript* fallen = Fallen()) fallen->LayDownGround();
}

}  // namespace mma
