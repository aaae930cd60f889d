/*
 * Runs a workout as a cycle of phases: Idle, Running, GainsShown, Collecting and back to Idle.
 * Begin rolls and stores the gains and starts the animations, whose finished runs come back
 * through CalcPower until ShowGains offers the result. EndTraining then starts Collect, which pays
 * the gains out step by step. The phase decides which button press is accepted, while the stored
 * count under kPendingKey carries an uncollected workout over to the next visit, where Start picks
 * it up.
 */
#include "progression/TrainingPoints.h"

#include <algorithm>
#include <array>
#include <string>

#include "fighters/NumberFormat.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Abillity_Script.h"
#include "progression/GlobalTrainingTickets.h"
#include "progression/PackStore.h"
#include "progression/UI_Timer.h"
#include "progression/UI_Training_Sequence.h"
#include "shell/PlaySingleAudio.h"

namespace {

// The order Power, Health, Stamina, Speed, Defence must match the gains arrays in Start and
// SavePending, which use the same index. Changing a string would orphan gains already stored under
// it.
constexpr std::array<const char*, 5> kPendingKeys{"TrainingPendingPower", "TrainingPendingHealth",
                                                  "TrainingPendingStamina", "TrainingPendingSpeed",
                                                  "TrainingPendingDefence"};

// The five collecting steps add x + extra: 1 first, 0.25 last.
constexpr std::array<float, TrainingPoints::kRuns> kStepExtra{1.0f, 0.0f, 0.0f, 0.0f, 0.25f};

}  // namespace

// stat must be 0 to 4; it is not checked.
const char* TrainingPoints::PendingKey(int stat) { return kPendingKeys[static_cast<std::size_t>(stat)]; }

// Null both when the object is absent and when it does not carry this component.
TrainingPoints* TrainingPoints::OnScreen(eng::World& world) {
  eng::GameObject* host = world.Find("TrainingScripts");
  return host ? host->GetComponent<TrainingPoints>() : nullptr;
}

// Besides starting the label animation, restores an uncollected workout. ShowGains moves the phase
// to GainsShown, so EndTraining is accepted and a new workout is refused until the old one is
// collected.
void TrainingPoints::Start() {
  StartRoutine("ProgressText", ProgressText());
  // A workout left before collecting: its gains wait for this visit.
  if (eng::Prefs::GetInt(kPendingKey) > 0) {
    float* gains[] = {&PowerFloat, &HealthFloat, &StaminaFloat, &SpeedFloat, &DefenceFloat};
    for (int i = 0; i < 5; ++i) *gains[i] = eng::Prefs::GetFloat(PendingKey(i));
    Show(Training_Border_GO, true);
    ShowGains();
  }
}

// Never finishes: four labels at 0.45 s each make a cycle of 1.8 s.
eng::Routine TrainingPoints::ProgressText() {
  static constexpr const char* kDots[] = {"Training in Progress", "Training in Progress.", "Training in Progress..",
                                          "Training in Progress..."};
  for (;;) {
    for (const char* t : kDots) {
      Show(TrainingInProgress_Text, t);
      co_await eng::Wait::Seconds(0.45f);
    }
  }
}

// The count is what Start tests to decide whether the gains are worth reading, so both are written
// in one batch.
void TrainingPoints::SavePending() const {
  const float gains[] = {PowerFloat, HealthFloat, StaminaFloat, SpeedFloat, DefenceFloat};
  eng::Prefs::Batch([&] {
    for (int i = 0; i < 5; ++i) eng::Prefs::SetFloat(PendingKey(i), gains[i]);
    eng::Prefs::SetInt(kPendingKey, kRuns);
  });
}

void TrainingPoints::StartTraining() {
  // One workout at a time: a second start would drop the gains of the one not yet collected.
  if (phase_ != Phase::Idle) return;
  // Without a ticket the phase stays Idle, so the player can try again after getting one.
  if (eng::Prefs::GetInt(GlobalTrainingTickets::kKey) <= 0) {
    Show(No_Tickets, true);
    return;
  }
  Begin(true, 375.0f);
}

// Skips the ticket check. The larger divisor lowers the gains: a roll of 300 gives 0.6 here and
// 0.8 in StartTraining.
void TrainingPoints::RepeatTraining() {
  if (phase_ != Phase::Idle) return;
  SetGainTexts("");
  Begin(false, 500.0f);
}

void TrainingPoints::Begin(bool ticket, float divisor) {
  // Set before the animations start, because CalcPower ends the workout only while the phase is
  // Running.
  phase_ = Phase::Running;
  Show(Training_Border_GO, true);
  if (TrainingInProgress_Text) TrainingInProgress_Text->gameObject()->SetActive(true);
  for (eng::GameObject* seq : ALL_Seq) {
    if (!seq) continue;
    seq->SetActive(true);
    if (auto* timer = seq->GetComponent<UI_Timer>()) timer->StartSeq();
  }
  Show(CollectButtonGO, false);
  Show(Watch_Btn, false);

  auto* counter = GlobalTraining_Tickets_GO ? GlobalTraining_Tickets_GO->GetComponent<GlobalTrainingTickets>() : nullptr;
  // The ticket comes off the stored count here, before the counter is called with 0, so it is
  // spent even when no counter object is set.
  if (ticket) eng::Prefs::SetInt(GlobalTrainingTickets::kKey, eng::Prefs::GetInt(GlobalTrainingTickets::kKey) - 1);
  if (counter) counter->CalcTrainingTickets(0);

  // The roll is a whole number from 0 to 419, so a gain reaches at most about 1.12 with the
  // divisor 375 and 0.84 with 500.
  PowerFloat = static_cast<float>(eng::Random::Range(0, 420)) / divisor;
  HealthFloat = static_cast<float>(eng::Random::Range(0, 420)) / divisor;
  StaminaFloat = static_cast<float>(eng::Random::Range(0, 420)) / divisor;
  SpeedFloat = static_cast<float>(eng::Random::Range(0, 420)) / divisor;
  DefenceFloat = static_cast<float>(eng::Random::Range(0, 420)) / divisor;
  // Kept from the moment the ticket is spent, so leaving the screen loses nothing.
  SavePending();

  // Must come before BlizzardFunc restarts the animations, whose finished runs count these down.
  StepCounterPower = StepCounterHealth = StepCounterStamina = StepCounterSpeed = StepCounterDefence = kRuns;
  for (eng::GameObject* anim : Sequences) {
    if (!anim) continue;
    anim->SetActive(true);
    if (auto* seq = anim->GetComponent<UI_Training_Sequence>()) seq->BlizzardFunc();
  }
}

// Called once per finished run of an animation with PowerBool. The counter goes from 5 to 0 over
// five runs, and the fifth call ends the workout; the other four counters have no part in that.
void TrainingPoints::CalcPower() {
  if (--StepCounterPower <= 0 && phase_ == Phase::Running) StartRoutine("EndOfWorkout", EndOfWorkout());
}

eng::Routine TrainingPoints::EndOfWorkout() {
  co_await eng::Wait::Seconds(0.15f);
  ShowGains();
  pack_store::PlayDeny(EndSoundOfTrainingGO);
}

// Reached from EndOfWorkout and, for a stored workout, from Start. Setting the phase here is what
// lets EndTraining through.
void TrainingPoints::ShowGains() {
  phase_ = Phase::GainsShown;
  for (eng::GameObject* seq : ALL_Seq) Show(seq, false);
  // Sums the five steps of Collect: five times x, plus the extras 1 and 0.25. For x = 0.8 that is
  // 5.25 before formatting. A change to kStepExtra or kRuns must be repeated here.
  const auto planned = [](float x) { return FormatWhole(5.0 * x + 1.25); };
  Show(PowerText, planned(PowerFloat));
  Show(StaminaText, planned(StaminaFloat));
  Show(HealthText, planned(HealthFloat));
  Show(SpeedText, planned(SpeedFloat));
  Show(DefenceText, planned(DefenceFloat));
  if (TrainingInProgress_Text) TrainingInProgress_Text->gameObject()->SetActive(false);
  Show(CollectButtonGO, true);
  Show(Watch_Btn, true);
}

void TrainingPoints::SetGainTexts(const char* text) {
  for (eng::Text* t : {PowerText, StaminaText, HealthText, SpeedText, DefenceText}) Show(t, text);
}

void TrainingPoints::EndTraining() {
  // Once per workout: a second press would add the same gains again.
  if (phase_ != Phase::GainsShown) return;
  phase_ = Phase::Collecting;
  // The component has a single SoundFile, so the clip is set right before playing; Collect later
  // replaces it with AddPointsSound.
  if (auto* sound = GetComponent<PlaySingleAudio>()) {
    sound->SoundFile = Collect_Sound;
    sound->SucessSound();
  }
  Show(Training_Border_GO, false);
  Show(CollectButtonGO, false);
  StartRoutine("TrainFlash", TrainFlash());
  // Clears just the labels; the gain values stay, as Collect still needs them.
  SetGainTexts("");
  StartRoutine("Collect", Collect());
}

// Visible from 0.1 s to 2.1 s, which spans a full collection: 0.5 s plus four waits of 0.35 s is
// 1.9 s.
eng::Routine TrainingPoints::TrainFlash() {
  co_await eng::Wait::Seconds(0.1f);
  Show(trainSEQ, true);
  co_await eng::Wait::Seconds(2.0f);
  Show(trainSEQ, false);
}

void TrainingPoints::AddAll(float extra) {
  auto* trainer = GetComponent<Abillity_Script>();
  if (!trainer) return;
  trainer->Recalc_Power(PowerFloat + extra);
  trainer->Recalc_Stamina(StaminaFloat + extra);
  trainer->Recalc_Speed(SpeedFloat + extra);
  trainer->Recalc_Health(HealthFloat + extra);
  trainer->Recalc_Defence(DefenceFloat + extra);
}

eng::Routine TrainingPoints::Collect() {
  // Resumes where a visit left off: the stored count is the steps still to add.
  const int left = eng::Prefs::GetInt(kPendingKey, kRuns);
  // A stored count of 5 starts at step 0; a count of 2 starts at step 3, so the extra 1 is not
  // paid twice. The min keeps a count above 5 from giving a negative step and a bad index.
  for (int step = kRuns - std::min(left, kRuns); step < kRuns; ++step) {
    co_await eng::Wait::Seconds(step == 0 ? 0.5f : 0.35f);
    if (step == 0) {
      if (auto* sound = GetComponent<PlaySingleAudio>()) {
        sound->SoundFile = AddPointsSound;
        sound->SucessSound();
      }
    }
    // With x = 0.8 the steps add 1.8, 0.8, 0.8, 0.8 and 1.05.
    AddAll(kStepExtra[static_cast<std::size_t>(step)]);
    // Follows the add with no wait in between, so leaving the screen during a wait neither repeats
    // nor loses a step. The last step stores 0, which Start reads as nothing pending.
    eng::Prefs::SetInt(kPendingKey, kRuns - step - 1);
  }
  // Until this point a new workout is refused; it would overwrite the gains still being added.
  phase_ = Phase::Idle;
}

MMA_REGISTER_COMPONENT(TrainingPoints) {
  b.Field("Training_Border_GO", &TrainingPoints::Training_Border_GO)
      .Field("GlobalTraining_Tickets_GO", &TrainingPoints::GlobalTraining_Tickets_GO)
      .Field("ALL_Seq", &TrainingPoints::ALL_Seq)
      .Field("TrainingInProgress_Text", &TrainingPoints::TrainingInProgress_Text)
      .Field("CollectButtonGO", &TrainingPoints::CollectButtonGO)
      .Field("Watch_Btn", &TrainingPoints::Watch_Btn)
      .Field("Sequences", &TrainingPoints::Sequences)
      .Field("PowerText", &TrainingPoints::PowerText)
      .Field("HealthText", &TrainingPoints::HealthText)
      .Field("StaminaText", &TrainingPoints::StaminaText)
      .Field("SpeedText", &TrainingPoints::SpeedText)
      .Field("DefenceText", &TrainingPoints::DefenceText)
      .Field("Collect_Sound", &TrainingPoints::Collect_Sound)
      .Field("AddPointsSound", &TrainingPoints::AddPointsSound)
      .Field("trainSEQ", &TrainingPoints::trainSEQ)
      .Field("EndSoundOfTrainingGO", &TrainingPoints::EndSoundOfTrainingGO)
      .Field("No_Tickets", &TrainingPoints::No_Tickets);
  b.Method("StartTraining", &TrainingPoints::StartTraining)
      .Method("EndTraining", &TrainingPoints::EndTraining)
      .Method("RedoTraining", &TrainingPoints::RedoTraining)
      .Method("CalcPower", &TrainingPoints::CalcPower);
#ifndef NDEBUG
  // Registered by name only when NDEBUG is not defined; the method itself is compiled either way.
  b.Method("RepeatTraining", &TrainingPoints::RepeatTraining);
#endif
}
