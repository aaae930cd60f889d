#pragma once
// The computer opponent's footwork. On every fifth frame without an attack playing it measures the
// distance to the player and, on its decision rhythm, picks one step animation from that distance,
// the distance to the ring centre, its stamina and whether either fighter is dazed; while dazed it
// also chooses how hard to guard. It owns the 3-second window in which a critical opponent does not
// guard at all.
#include "platform/Component.h"

namespace eng {
class Animator;
}

namespace mma {

class AICombat;
class HealthScript;
class InputScript;
class LookAtScript;

// The step bools, in the order the footwork clears them.
inline constexpr const char* kAIStepBools[] = {"StepForward", "StepBackward",   "StepLeft",
                                               "StepRight",   "BigStepForward", "BigStepBackward",
                                               "BigStepLeft", "BigStepRight",   "BigStepBackwardSkilled"};

// k = ⌊r / 1000⌋ - 1 for r drawn from lo to hi inclusive (the evasive step pickers).
int DrawStepChoice(int lo, int hi);
// Whether a dazed decision goes to the full guard: a draw (0..999) not above 800 - stepCounter.
bool DazedFullGuard(int draw, int stepCounter);

class AIMovement : public eng::Component {
  MMA_COMPONENT(AIMovement)
  eng::Animator* AI_AnimC = nullptr;
  eng::GameObject* OtherPlayer = nullptr;
  eng::GameObject* RingMiddle = nullptr;
  float Timer = 0;
  float Add_ExtraTime = 0;
  float Distance = 0;
  float ringmiddleDistance = 0;
  int RandomMovementInt = 0;
  float RandomDistance = 0;
  bool DefensivBool = false;
  float StartBlockChance = 0;
  int StepCounter = 0;
  int ToWeakToBlockMoreInt = 0;
  bool BigStepBackward_Bool = false;
  bool NoMoreBlocksBool = false;
  int notEveryFrame = 0;
  // Written by the online set-up; nothing here reads it.
  bool MediumDefensiv = false;

  void Start() override;
  void Update() override;

  void ResetMovement();
  void MoveRandom2();
  void RotationMovement();
  void Escape();
  void DefensiveMovement();
  void DefensiveMovement2();
  void MoveRound0();
  void NoMoreBlocks();

  // The step bool set last by a picker, or nullptr when none is set.
  const char* CurrentStep() const;

 private:
  void Cache();
  void Decide();
  void LowStaminaRetreat();
  void DazedGuardChoice(bool slowOnFullGuard);
  void GuardHold();
  void Step(const char* name);
  void BigStepBack();
  bool WithinRingCentre();
  bool Dazed() const;
  bool PlayerDazed() const;
  void LogStep(const char* why);
  eng::Routine NoMoreBlocksWindow();

  AICombat* combat_ = nullptr;
  InputScript* input_ = nullptr;
  HealthScript* health_ = nullptr;
  LookAtScript* look_ = nullptr;
  InputScript* playerInput_ = nullptr;
  const char* lastLogged_ = nullptr;
};

}  // namespace mma
