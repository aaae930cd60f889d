/*
 * Keeps the player's choice of one ability per tier as int preferences of 1 or 0, mirrored in bool
 * fields, with the chosen button's picture in the tier's image. CheckIfYourFighter reads the
 * career stage, shows a tier's notice once, makes the buttons of the reached tiers usable and then
 * calls LoadSpecialAbillities to restore the stored choices. ClickOnSpecialAbility changes a
 * choice. The key tables tie this together: the same string names the preference and finds the
 * field.
 */
#include "modes/CareerSpecialAbillities.h"

#include <algorithm>

#include "fighters/FighterRecord.h"
#include "fighters/GameKeys.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

using eng::Prefs;

namespace {

// Tier by tier, in the order of the tier's buttons.
constexpr const char* kTierAbilities[CareerSpecialAbillities::kTiers][3] = {
    {"ExtraTimeBlock_Bool", "StaminaBoostOnCombo_Bool", "ReducedStaminaCoost_Bool"},
    {"ExtraTimeOnClinch_Bool", "ComboBoost_Gives_More_Damage", "Hits_25_InRow_GivesStaminaBoost"},
    {"ExtraTimeDodge_Bool", "Rage_When_You_are_inCritical_Bool", "SpecialPunchesHaveChanceToCauseCuts_Bool"},
    {"ExtraRegenClinch_Bool", "Rage_When_You_Cause_Critcial_Bool", "Hits_30_InRow_Gives_SpecialPunch"},
    {"CriticalStartWithBlock_Bool", "StaminaBoost_On_CriticalEvent_Bool", "Hits_30_Gives_extra_Combo"},
    {"ExtraBlock_Bool", "ExtraTimeCriticalEventBool", "BigStepBackward_Bool"},
};

// The read order of the flags (the field order).
constexpr const char* kFlagOrder[] = {
    "ExtraBlock_Bool", "ExtraTimeBlock_Bool", "ExtraTimeDodge_Bool", "ExtraTimeOnClinch_Bool", "ExtraRegenClinch_Bool",
    "ClinchOnCriticalEvent_Bool", "CriticalStartWithBlock_Bool", "StaminaBoost_On_CriticalEvent_Bool",
    "StaminaBoostOnCombo_Bool", "Rage_When_You_are_inCritical_Bool", "Rage_When_You_Cause_Critcial_Bool",
    "ExtraTimeCriticalEventBool", "ComboBoost_Gives_More_Damage", "BigStepBackward_Bool", "ReducedStaminaCoost_Bool",
    "SpecialPunchesHaveChanceToCauseCuts_Bool", "Hits_25_InRow_GivesStaminaBoost", "Hits_30_InRow_Gives_SpecialPunch",
    "Hits_30_Gives_extra_Combo",
};

}  // namespace

// Abilities count from 1, so 8 gives row 7 / 3 = 2 and column 7 % 3 = 1, the middle key of the
// third tier. Outside 1 to 18 the result is null, which ClickOnSpecialAbility uses as its range
// check.
const char* CareerSpecialAbillities::AbilityKey(int n) {
  if (n < 1 || n > kTiers * 3) return nullptr;
  return kTierAbilities[(n - 1) / 3][(n - 1) % 3];
}

std::vector<eng::GameObject*>* CareerSpecialAbillities::Tier(int t) {
  std::vector<eng::GameObject*>* tiers[] = {&Stage1, &Stage2, &Stage3, &Stage4, &Stage5, &Stage6};
  return t >= 1 && t <= kTiers ? tiers[t - 1] : nullptr;
}

eng::Image* CareerSpecialAbillities::TierImage(int t) {
  eng::Image* images[] = {Stage1_Abillity, Stage2_Abillity, Stage3_Abillity,
                          Stage4_Abillity, Stage5_Abillity, Stage6_Abillity};
  return t >= 1 && t <= kTiers ? images[t - 1] : nullptr;
}

// Turns a key into the field it names. The array must list the fields in exactly the order of
// kFlagOrder, because the index found in one is used in the other; a shift would set the wrong
// ability. Callers rely on every key in kTierAbilities being in kFlagOrder too.
bool* CareerSpecialAbillities::Flag(const std::string& key) {
  bool* flags[] = {&ExtraBlock_Bool, &ExtraTimeBlock_Bool, &ExtraTimeDodge_Bool, &ExtraTimeOnClinch_Bool,
                   &ExtraRegenClinch_Bool, &ClinchOnCriticalEvent_Bool, &CriticalStartWithBlock_Bool,
                   &StaminaBoost_On_CriticalEvent_Bool, &StaminaBoostOnCombo_Bool, &Rage_When_You_are_inCritical_Bool,
                   &Rage_When_You_Cause_Critcial_Bool, &ExtraTimeCriticalEventBool, &ComboBoost_Gives_More_Damage,
                   &BigStepBackward_Bool, &ReducedStaminaCoost_Bool, &SpecialPunchesHaveChanceToCauseCuts_Bool,
                   &Hits_25_InRow_GivesStaminaBoost, &Hits_30_InRow_Gives_SpecialPunch, &Hits_30_Gives_extra_Combo};
  for (size_t i = 0; i < std::size(kFlagOrder); ++i) {
    if (key == kFlagOrder[i]) return flags[i];
  }
  return nullptr;
}

// The button counts from 0, the tier from 1. Only the sprite is copied, and a tier whose image,
// button or button picture is not set is passed over.
void CareerSpecialAbillities::ShowChoice(int tier, int button) {
  eng::Image* shown = TierImage(tier);
  std::vector<eng::GameObject*>* buttons = Tier(tier);
  if (!shown || !buttons || button >= static_cast<int>(buttons->size()) || !(*buttons)[button]) return;
  if (const auto* picture = (*buttons)[button]->GetComponent<eng::Image>()) shown->sprite = picture->sprite;
}

void CareerSpecialAbillities::CheckIfYourFighter() {
  if (Prefs::GetString(mma::keys::pref::Current_Career_Fighter) != fighter_record::kMyLightweight) return;
  const std::string entry = fighter_record::Path(std::string(fighter_record::kMyLightweight) + "Career", "CareerStage");
  if (eng::SaveFiles::Exists(entry)) CurrentStageCounter = eng::SaveFiles::LoadInt(entry);
  eng::Log::Info(std::to_string(CurrentStageCounter));
  // Whole tens count: stage 37 gives 3, so tiers 1 to 3 open below, and of the notices only k = 3,
  // for stages 30 to 39, can show.
  StageInt = CurrentStageCounter / 10;

  // Only the tier the stage is in shows its notice: one jumped over shows none.
  const int stage = CurrentStageCounter;
  for (int k = 1; k <= kTiers; ++k) {
    const std::string key = "FirstTimeSpecialAbillity" + std::to_string(k);
    if (Prefs::GetInt(key) != 0 || stage < 10 * k || stage > 10 * k + 9) continue;
    eng::GameObject* notice = k == 1 ? ShowFirstTimeBorder : ShowNewCarrerStageBorder;
    if (notice) notice->SetActive(true);
    // The mark is set even when no notice object is assigned, so the tier counts as announced from
    // then on.
    Prefs::SetInt(key, 1);
  }
  // From stage 70 on StageInt is above the number of tiers; without the min, Tier would return
  // null and the loop would dereference it.
  for (int t = 1; t <= std::min(StageInt, kTiers); ++t) {
    for (eng::GameObject* b : *Tier(t)) {
      if (!b) continue;
      if (auto* button = b->GetComponent<eng::Button>()) button->interactable = true;
    }
  }
  LoadSpecialAbillities();
}

void CareerSpecialAbillities::LoadSpecialAbillities() {
  // ClinchOnCriticalEvent_Bool stands in no tier, so it sets its field without a picture. Flags
  // are only raised here; lowering one is left to ClickOnSpecialAbility.
  for (const char* key : kFlagOrder) {
    if (Prefs::GetInt(key) != 1) continue;
    *Flag(key) = true;
    for (int t = 0; t < kTiers; ++t) {
      for (int c = 0; c < 3; ++c) {
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        if (std::string_view(kTierAbilities[t][c]) == key) ShowChoice(t + 1, c);
      }
    }
  }
}

void CareerSpecialAbillities::ClickOnSpecialAbility(int n) {
  if (!AbilityKey(n)) {
    eng::Log::Info("Incorrect intelligence level.");
    return;
  }
  const int tier = (n - 1) / 3 + 1;
  const int choice = (n - 1) % 3;
  ShowChoice(tier, choice);
  // Writes all three keys of the tier, so choosing one clears the other two. For n = 8 the tier is
  // 3 and the choice 1: the middle key gets 1, its neighbours 0.
  for (int c = 0; c < 3; ++c) {
    const char* key = kTierAbilities[tier - 1][c];
    *Flag(key) = c == choice;
    Prefs::SetInt(key, c == choice ? 1 : 0);
  }
}

MMA_REGISTER_COMPONENT(CareerSpecialAbillities) {
  b.Field("Stage1", &CareerSpecialAbillities::Stage1)
      .Field("Stage2", &CareerSpecialAbillities::Stage2)
      .Field("Stage3", &CareerSpecialAbillities::Stage3)
      .Field("Stage4", &CareerSpecialAbillities::Stage4)
      .Field("Stage5", &CareerSpecialAbillities::Stage5)
      .Field("Stage6", &CareerSpecialAbillities::Stage6)
      .Field("Stage1_Abillity", &CareerSpecialAbillities::Stage1_Abillity)
      .Field("Stage2_Abillity", &CareerSpecialAbillities::Stage2_Abillity)
      .Field("Stage3_Abillity", &CareerSpecialAbillities::Stage3_Abillity)
      .Field("Stage4_Abillity", &CareerSpecialAbillities::Stage4_Abillity)
      .Field("Stage5_Abillity", &CareerSpecialAbillities::Stage5_Abillity)
      .Field("Stage6_Abillity", &CareerSpecialAbillities::Stage6_Abillity)
      .Field("ShowFirstTimeBorder", &CareerSpecialAbillities::ShowFirstTimeBorder)
      .Field("ShowNewCarrerStageBorder", &CareerSpecialAbillities::ShowNewCarrerStageBorder);
  b.Method("CheckIfYourFighter", &CareerSpecialAbillities::CheckIfYourFighter)
      .Method("LoadSpecialAbillities", &CareerSpecialAbillities::LoadSpecialAbillities)
      .Method("ClickOnSpecialAbility", &CareerSpecialAbillities::ClickOnSpecialAbility);
}
