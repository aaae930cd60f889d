#pragma once
// A fighter's special abilities in the fight: the nineteen flags, copied from the fighter data by
// the fight set-up, which then enables this component; the first time it runs it turns every owned
// ability into its changed value on the fight components (its own side's or, for abilities that act
// on this fighter's hits, the opponent's), once, and does nothing afterwards.
#include "platform/Component.h"

class FighterStats;

namespace mma {

class AICombat;
class AIMovement;
class Controller;
class CornerMiniGame;
class HealthScript;
class InputScript;
class TouchScript;

class SpecialAbillities : public eng::Component {
  MMA_COMPONENT(SpecialAbillities)

  bool AIBool = false;
  bool ExtraBlock_Bool = false;
  bool ExtraTimeBlock_Bool = false;
  bool ExtraTimeDodge_Bool = false;
  bool ExtraTimeOnClinch_Bool = false;
  bool ExtraRegenClinch_Bool = false;
  bool ClinchOnCriticalEvent_Bool = false;
  bool CriticalStartWithBlock_Bool = false;
  bool StaminaBoost_On_CriticalEvent_Bool = false;
  bool StaminaBoostOnCombo_Bool = false;
  bool Rage_When_You_are_inCritical_Bool = false;
  bool Rage_When_You_Cause_Critcial_Bool = false;
  bool ExtraTimeCriticalEventBool = false;
  bool ComboBoost_Gives_More_Damage = false;
  bool BigStepBackward_Bool = false;
  bool ReducedStaminaCoost_Bool = false;
  bool SpecialPunchesHaveChanceToCauseCuts_Bool = false;
  bool Hits_25_InRow_GivesStaminaBoost = false;
  bool Hits_30_InRow_Gives_SpecialPunch = false;
  bool Hits_30_Gives_extra_Combo = false;
  InputScript* MyInputScript = nullptr;
  HealthScript* My_HealthScript = nullptr;
  Controller* My_Controller = nullptr;
  CornerMiniGame* My_Corner_Minigame = nullptr;
  TouchScript* My_TouchScript = nullptr;
  InputScript* Other_InputScript = nullptr;
  HealthScript* Other_HealthScript = nullptr;
  AIMovement* Ai_Movment_Script = nullptr;
  AICombat* AI_Combat_Script = nullptr;

  void Start() override;

  // The flags in their declared order (the order of FighterStats' ability flags).
  bool& Ability(int index);
  // Copies the fighter's nineteen flags, in order.
  void CopyFlagsFrom(const FighterStats& fighter);
  // Applies every owned ability once; later calls do nothing.
  void ApplyAbilities();

 private:
  void ApplyPlayerSide();
  void ApplyOpponentSide();
  void ApplyShared();

  bool applied_ = false;
};

}  // namespace mma
