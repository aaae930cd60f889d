/*
 * Runs one timed boost for one fighter. Start caches both animators and their normal Speed values;
 * Update draws once per elapsed interval until a draw succeeds, calls MoreDamage to apply the
 * boost, counts RageTimer up to kRageSeconds and calls ReduceDamage to undo it. AIBool picks the
 * fighter that benefits and the branch both methods take. RageBool marks a rage in progress, while
 * RageBoolOnce is set at the first success and blocks later draws.
 */
#include "fighters/RandomRage.h"

#include "fighters/AICombat.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/NullSafe.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/TutorialScript.h"

namespace mma {

MMA_REGISTER_COMPONENT(RandomRage) {
  b.Field("RandomRangePercentage", &RandomRage::RandomRangePercentage)
      .Field("Interval", &RandomRage::Interval)
      .Field("AIBool", &RandomRage::AIBool)
      .Field("TutorialBool", &RandomRage::TutorialBool)
      .Field("Player1", &RandomRage::Player1)
      .Field("Player2", &RandomRage::Player2)
      .Field("SoundsGO", &RandomRage::SoundsGO)
      .Field("RageSound", &RandomRage::RageSound)
      .Field("RageImgPlayer", &RandomRage::RageImgPlayer)
      .Field("RageBGImage", &RandomRage::RageBGImage)
      .Field("MainCamGO", &RandomRage::MainCamGO)
      .Field("TutorialGO", &RandomRage::TutorialGO)
      .Field("RandomTimer", &RandomRage::RandomTimer)
      .Field("RageTimer", &RandomRage::RageTimer)
      .Field("RageBool", &RandomRage::RageBool)
      .Field("RageBoolOnce", &RandomRage::RageBoolOnce)
      .Field("BaseSpeedP1", &RandomRage::BaseSpeedP1)
      .Field("BaseSpeedP2", &RandomRage::BaseSpeedP2)
      .Field("GetSpeedFP1", &RandomRage::GetSpeedFP1)
      .Field("GetSpeedFP2", &RandomRage::GetSpeedFP2);
  b.Method("MoreDamage", &RandomRage::MoreDamage)
      .Method("ReduceDamage", &RandomRage::ReduceDamage)
      .Method("RageSoundFunc", &RandomRage::RageSoundFunc)
      .Method("Reset", &RandomRage::Reset)
      .Method("StartAgain", &RandomRage::StartAgain);
}

namespace {
// Prefers the fighter's own animator over one on a child; null when the fighter is missing or has
// neither.
eng::Animator* FighterAnimator(eng::GameObject* fighter) {
  if (!fighter) return nullptr;
  if (auto* a = fighter->GetComponent<eng::Animator>()) return a;
  return fighter->GetComponentInChildren<eng::Animator>(true);
}
HealthScript* FighterHealth(eng::GameObject* fighter) {
  return fighter ? fighter->GetComponent<HealthScript>() : nullptr;
}
}  // namespace

// At 25, a draw of 24999 fires and 25000 does not, so 24000 of the 99000 possible draws succeed,
// about 24%. A figure of 1 or less can't fire.
bool RageDrawFires(float randomRangePercentage, int draw) {
  return randomRangePercentage > static_cast<float>(draw) / 1000.0f;
}

void RandomRage::Start() {
  p1Animator_ = FighterAnimator(Player1);
  p2Animator_ = FighterAnimator(Player2);
  // ReduceDamage writes these readings back, so they must be taken before a rage changes Speed.
  BaseSpeedP1 = p1Animator_ ? p1Animator_->GetFloat("Speed") : 0.0f;
  BaseSpeedP2 = p2Animator_ ? p2Animator_->GetFloat("Speed") : 0.0f;
}

void RandomRage::Update() {
  const float dt = eng::Time::deltaTime();
  if (!ending_) {
    // Found once the fight scene's controller has it (in a fight, at the first frame).
    if (eng::GameObject* controller = gameObject()->world().Find("Controller")) ending_ = controller->GetComponent<Ending>();
  }
  // A rage belongs to the fight: none starts once its end has begun.
  if (!RageBoolOnce && !(ending_ && ending_->endStarted())) {
    RandomTimer += dt;
    if (RandomTimer > Interval) {
      if (RageDrawFires(RandomRangePercentage, eng::Random::Range(1000, 100000))) {
        MoreDamage();
        RageBool = true;
        RageBoolOnce = true;
      }
      // A failed draw waits a full interval for the next one; time beyond Interval is dropped, not
      // carried over.
      RandomTimer = 0;
    }
  }
  // Stands outside the check above, so a rage already running still counts down and is undone
  // after the fight's end has begun.
  if (RageBool) {
    RageTimer += dt;
    if (RageBGImage && !bgAnimator_) bgAnimator_ = RageBGImage->GetComponent<eng::Animator>();
    // The background speeds up linearly, from 1 at the start to about 2.72 at 8.75 s.
    if (bgAnimator_) bgAnimator_->speed = 1 + RageTimer / 5.1f;
    if (RageTimer > kRageSeconds) {
      ReduceDamage();
      RageBool = false;
      RageTimer = 0;
    }
  }
}

void RandomRage::SetRageCamera(bool on) {
  if (!MainCamGO) return;
  if (auto* cam = MainCamGO->GetComponent<CameraScript>()) {
    if (AIBool) {
      cam->CamRotatePlayer2 = on;
    } else {
      cam->CamRotatePlayer1 = on;
    }
  }
}

void RandomRage::MoreDamage() {
  // If Start found either animator missing, both are looked up again before their Speed is read.
  if (!p1Animator_ || !p2Animator_) {
    p1Animator_ = FighterAnimator(Player1);
    p2Animator_ = FighterAnimator(Player2);
  }
  const float p1 = p1Animator_ ? p1Animator_->GetFloat("Speed") : 0.0f;
  const float p2 = p2Animator_ ? p2Animator_->GetFloat("Speed") : 0.0f;
  if (!AIBool) {
    Show(RageImgPlayer, true);
    Show(RageBGImage, true);
    RageSoundFunc();
    if (HealthScript* h = FighterHealth(Player1)) h->GetEnergy(200);
    // With both fighters at Speed 1, the raging one goes to 1.15 and the other to 0.9; the
    // opponent's branch swaps the factors.
    GetSpeedFP1 = p1 * 1.15f;
    GetSpeedFP2 = p2 * 0.9f;
    SetRageCamera(true);
    FightLog::Line("Player rages for %.2f s", kRageSeconds);
  } else {
    Show(RageImgPlayer, true);
    if (Player2) {
      if (auto* ai = Player2->GetComponent<AICombat>()) ai->MoreAgressivF = 0.5f;
    }
    if (HealthScript* h = FighterHealth(Player2)) h->GetEnergy(200);
    GetSpeedFP1 = p1 * 0.9f;
    GetSpeedFP2 = p2 * 1.15f;
    FightLog::Line("Opponent rages for %.2f s", kRageSeconds);
  }
  if (p1Animator_) p1Animator_->SetFloat("Speed", GetSpeedFP1);
  if (p2Animator_) p2Animator_->SetFloat("Speed", GetSpeedFP2);
}

// Restores the Speeds saved by Start instead of dividing the factors out, so the result does not
// depend on what MoreDamage read. Reset calls it even with no rage running, so it must not assume
// that MoreDamage ran.
void RandomRage::ReduceDamage() {
  eng::Time::SetTimeScale(1);
  Show(RageImgPlayer, false);
  if (!AIBool) {
    SetRageCamera(false);
    if (RageBGImage) {
      RageBGImage->SetActive(false);
      if (auto* bg = RageBGImage->GetComponent<eng::Animator>()) bg->speed = 1;
    }
  } else {
    SetRageCamera(false);
    if (Player2) {
      if (auto* ai = Player2->GetComponent<AICombat>()) ai->MoreAgressivF = 0;
    }
  }
  if (p1Animator_) p1Animator_->SetFloat("Speed", BaseSpeedP1);
  if (p2Animator_) p2Animator_->SetFloat("Speed", BaseSpeedP2);
  FightLog::Line(AIBool ? "Opponent's rage is over" : "Player's rage is over");
  if (!AIBool && TutorialBool && TutorialGO) {
    if (auto* tutorial = TutorialGO->GetComponent<TutorialScript>()) tutorial->Reset_Rage_Event();
  }
}

void RandomRage::RageSoundFunc() {
  if (!SoundsGO || !RageSound) return;
  if (auto* source = SoundsGO->GetComponent<eng::AudioSource>()) source->PlayOneShot(RageSound);
}

// Also undoes the effects at once, through ReduceDamage. RageBoolOnce stays set, so a rage that
// has already fired is not drawn again.
void RandomRage::Reset() {
  RageBool = false;
  RageTimer = 0;
  RandomTimer = 0;
  ReduceDamage();
}

// Unlike Reset, this clears only the flag and the timers and leaves speeds, images and camera as
// they are.
void RandomRage::StartAgain() {
  RageBool = false;
  RageTimer = 0;
  RandomTimer = 0;
}

}  // namespace mma
