#pragma once
// The ticket workout of the training screen, on the object "TrainingScripts" beside its
// Abillity_Script and a PlaySingleAudio. StartTraining spends one "TrainingTickets", rolls a base
// gain x (0 to 419, / 375) per stat and plays the training animations; the end of the fifth run of
// the animation with the Power flag shows the gains 5x + 1.25; EndTraining collects them in five
// audible steps through the plain increments of Abillity_Script (x + 1, x, x, x, x + 0.25).
//
// Rolled gains are stored until collected ("TrainingPending" and one float per stat), so a workout
// left before collecting is offered again on the next visit, and each workout is collected once.
// The rewarded-ad grant adds a ticket and then calls StartTraining on this component.
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

namespace eng {
class Text;
class World;
struct AudioClip;
}  // namespace eng
class Abillity_Script;

class TrainingPoints : public eng::Component {
  MMA_COMPONENT(TrainingPoints)

  static constexpr const char* kPendingKey = mma::keys::pref::TrainingPending;
  static constexpr int kRuns = 5;

  float PowerFloat = 0;
  float HealthFloat = 0;
  float StaminaFloat = 0;
  float SpeedFloat = 0;
  float DefenceFloat = 0;
  int StepCounterPower = 0;
  int StepCounterHealth = 0;
  int StepCounterStamina = 0;
  int StepCounterSpeed = 0;
  int StepCounterDefence = 0;

  eng::GameObject* Training_Border_GO = nullptr;
  eng::GameObject* GlobalTraining_Tickets_GO = nullptr;
  std::vector<eng::GameObject*> ALL_Seq;
  eng::Text* TrainingInProgress_Text = nullptr;
  eng::GameObject* CollectButtonGO = nullptr;
  eng::GameObject* Watch_Btn = nullptr;
  std::vector<eng::GameObject*> Sequences;
  eng::Text* PowerText = nullptr;
  eng::Text* HealthText = nullptr;
  eng::Text* StaminaText = nullptr;
  eng::Text* SpeedText = nullptr;
  eng::Text* DefenceText = nullptr;
  const eng::AudioClip* Collect_Sound = nullptr;
  const eng::AudioClip* AddPointsSound = nullptr;
  eng::GameObject* trainSEQ = nullptr;
  eng::GameObject* EndSoundOfTrainingGO = nullptr;
  eng::GameObject* No_Tickets = nullptr;

  enum class Phase { Idle, Running, GainsShown, Collecting };
  Phase phase() const { return phase_; }

  void Start() override;
  void StartTraining();
  void EndTraining();
  // A workout without a ticket and with smaller gains (development builds only offer it).
  void RepeatTraining();
  void RedoTraining() {}
  void CalcPower();

  // The workout of the training screen on show: the TrainingPoints of the object "TrainingScripts",
  // which the rewarded-ad grant starts after adding its ticket; nullptr on other screens.
  static TrainingPoints* OnScreen(eng::World& world);

  // The stored keys of the pending gains.
  static const char* PendingKey(int stat);

 private:
  void Begin(bool ticket, float divisor);
  void ShowGains();
  void SavePending() const;
  void SetGainTexts(const char* text);
  void AddAll(float extra);
  eng::Routine ProgressText();
  eng::Routine EndOfWorkout();
  eng::Routine TrainFlash();
  eng::Routine Collect();

  Phase phase_ = Phase::Idle;
};
