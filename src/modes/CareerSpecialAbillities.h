#pragma once
// The special abilities that the player's own lightweight fighter earns in its career: every ten
// career stages open a tier of three, one choice per tier, stored as int preferences named like
// the FighterStats fields that the fight set-up reads them into.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
}

class CareerSpecialAbillities : public eng::Component {
  MMA_COMPONENT(CareerSpecialAbillities)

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
  int CurrentStageCounter = 0;
  int StageInt = 0;
  std::vector<eng::GameObject*> Stage1, Stage2, Stage3, Stage4, Stage5, Stage6;
  eng::Image* Stage1_Abillity = nullptr;
  eng::Image* Stage2_Abillity = nullptr;
  eng::Image* Stage3_Abillity = nullptr;
  eng::Image* Stage4_Abillity = nullptr;
  eng::Image* Stage5_Abillity = nullptr;
  eng::Image* Stage6_Abillity = nullptr;
  eng::GameObject* ShowFirstTimeBorder = nullptr;
  eng::GameObject* ShowNewCarrerStageBorder = nullptr;

  static constexpr int kTiers = 6;
  // The preference of ability n (1..18), tier (n - 1) / 3 + 1, button (n - 1) % 3.
  static const char* AbilityKey(int n);

  void CheckIfYourFighter();
  void LoadSpecialAbillities();
  void ClickOnSpecialAbility(int n);

 private:
  std::vector<eng::GameObject*>* Tier(int t);
  eng::Image* TierImage(int t);
  bool* Flag(const std::string& key);
  void ShowChoice(int tier, int button);
};
