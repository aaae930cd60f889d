/*
 * Turns a fighter's ability flags into changed values on the fight components of both sides. The
 * flags arrive by index from the fighter data, and Start then triggers a one-time application.
 * That step branches on AIBool into a player part or an opponent part, then runs a shared part for
 * both. Flags must therefore be copied before Start runs, because later changes to them no longer
 * reach the other components. Each target component is checked for null, so an unassigned
 * reference skips just its own effect.
 */
#include "fighters/SpecialAbillities.h"

#include <array>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/TouchScript.h"

namespace mma {

namespace {
using Flag = bool SpecialAbillities::*;
// Position in this table is the ability's index, shared with FighterStats::kAbilityNames and
// FighterStats::Ability. Swapping two entries would still compile but would register and copy
// flags under the wrong ability. An entry left out would leave a null member pointer at the end,
// so a new ability has to be added in all these places at the same position.
constexpr std::array<Flag, FighterStats::kAbilityCount> kFlags{
    &SpecialAbillities::ExtraBlock_Bool,
    &SpecialAbillities::ExtraTimeBlock_Bool,
    &SpecialAbillities::ExtraTimeDodge_Bool,
    &SpecialAbillities::ExtraTimeOnClinch_Bool,
    &SpecialAbillities::ExtraRegenClinch_Bool,
    &SpecialAbillities::ClinchOnCriticalEvent_Bool,
    &SpecialAbillities::CriticalStartWithBlock_Bool,
    &SpecialAbillities::StaminaBoost_On_CriticalEvent_Bool,
    &SpecialAbillities::StaminaBoostOnCombo_Bool,
    &SpecialAbillities::Rage_When_You_are_inCritical_Bool,
    &SpecialAbillities::Rage_When_You_Cause_Critcial_Bool,
    &SpecialAbillities::ExtraTimeCriticalEventBool,
    &SpecialAbillities::ComboBoost_Gives_More_Damage,
    &SpecialAbillities::BigStepBackward_Bool,
    &SpecialAbillities::ReducedStaminaCoost_Bool,
    &SpecialAbillities::SpecialPunchesHaveChanceToCauseCuts_Bool,
    &SpecialAbillities::Hits_25_InRow_GivesStaminaBoost,
    &SpecialAbillities::Hits_30_InRow_Gives_SpecialPunch,
    &SpecialAbillities::Hits_30_Gives_extra_Combo,
};
}  // namespace

MMA_REGISTER_COMPONENT(SpecialAbillities) {
  b.Field("AIBool", &SpecialAbillities::AIBool);
  // Field names come from the fighter data's name list, so index i means the same ability here as
  // in CopyFlagsFrom.
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) b.Field(FighterStats::kAbilityNames[i], kFlags[i]);
  b.Field("MyInputScript", &SpecialAbillities::MyInputScript)
      .Field("My_HealthScript", &SpecialAbillities::My_HealthScript)
      .Field("My_Controller", &SpecialAbillities::My_Controller)
      .Field("My_Corner_Minigame", &SpecialAbillities::My_Corner_Minigame)
      .Field("My_TouchScript", &SpecialAbillities::My_TouchScript)
      .Field("Other_InputScript", &SpecialAbillities::Other_InputScript)
      .Field("Other_HealthScript", &SpecialAbillities::Other_HealthScript)
      .Field("Ai_Movment_Script", &SpecialAbillities::Ai_Movment_Script)
      .Field("AI_Combat_Script", &SpecialAbillities::AI_Combat_Script);
}

// Returns a reference so that callers can write the flag as well as read it. An index past the
// table throws std::out_of_range, and so does a negative one, since the cast turns it into a huge
// value.
bool& SpecialAbillities::Ability(int index) { return this->*kFlags.at(static_cast<size_t>(index)); }

void SpecialAbillities::CopyFlagsFrom(const FighterStats& fighter) {
  // Overwrites both ways: an ability the fighter lacks clears a flag that was set before.
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) Ability(i) = fighter.Ability(i);
}

void SpecialAbillities::Start() { ApplyAbilities(); }

void SpecialAbillities::ApplyAbilities() {
  // The guard matters most for the opponent, whose chances are raised by addition: a second pass
  // would add 20 instead of 10.
  if (applied_) return;
  applied_ = true;
  if (AIBool) {
    ApplyOpponentSide();
  } else {
    ApplyPlayerSide();
  }
  ApplyShared();
}

void SpecialAbillities::ApplyPlayerSide() {
  if (ExtraBlock_Bool) {
    // The extra block is recorded on both the health component and the controller, each written
    // even if the other is unassigned.
    if (My_HealthScript) My_HealthScript->ExtraBlockInt = 1;
    if (My_Controller) My_Controller->ExtraBlockCounter = 1;
  }
  if (ExtraTimeBlock_Bool && My_Controller) My_Controller->ExtraBlockTime = 0.5f;
  if (ExtraTimeDodge_Bool && My_Controller) My_Controller->ExtraTimeDodgeF = 0.5f;
  if (ExtraTimeOnClinch_Bool && My_Corner_Minigame) My_Corner_Minigame->ExtraClinchTimeF = 1.5f;
  if (ExtraRegenClinch_Bool && My_Corner_Minigame) My_Corner_Minigame->ExtraRegenClinch = 0.2f;
  if (BigStepBackward_Bool && My_TouchScript) My_TouchScript->BigStepBackward_Bool = true;
}

void SpecialAbillities::ApplyOpponentSide() {
  if (ExtraBlock_Bool && My_HealthScript) My_HealthScript->ExtraBlockInt = 1;
  if (ExtraTimeBlock_Bool) {
    // These bonuses add to whatever the fields hold at this moment, so a chance of 25 becomes 35.
    // A plain assignment to them afterwards would wipe the bonus out.
    if (Ai_Movment_Script) Ai_Movment_Script->StartBlockChance += 10;
    if (AI_Combat_Script) AI_Combat_Script->Blockchance += 10;
    if (MyInputScript) MyInputScript->BlockChanceF += 10;
  }
  if (ExtraTimeDodge_Bool && MyInputScript) MyInputScript->DodgeChance += 10;
  // The opponent has its own fields on the corner mini-game, so its values don't overwrite the
  // player's even if both sides refer to the same object.
  if (ExtraTimeOnClinch_Bool && My_Corner_Minigame) My_Corner_Minigame->ExtraClinchTimeF_player2 = 1.5f;
  if (ExtraRegenClinch_Bool && My_Corner_Minigame) My_Corner_Minigame->ExtraRegenClinch_Player2 = 0.2f;
  if (BigStepBackward_Bool && Ai_Movment_Script) Ai_Movment_Script->BigStepBackward_Bool = true;
}

// The abilities that act the same way for either side: on the owner's health component for its own
// state, on the opponent's for the owner's hits (the struck side evaluates the attacker's bonuses).
void SpecialAbillities::ApplyShared() {
  // Flags here are only ever raised, so an ability that isn't owned leaves the target's current
  // value alone.
  if (HealthScript* own = My_HealthScript) {
    if (ClinchOnCriticalEvent_Bool) own->ChanceOnClinch = true;
    if (CriticalStartWithBlock_Bool) own->OnCritStartWithBlock = true;
    if (Rage_When_You_are_inCritical_Bool) own->RageWhenYouAreInCritical = true;
  }
  if (HealthScript* other = Other_HealthScript) {
    if (StaminaBoost_On_CriticalEvent_Bool) other->GetStaminaBoostOnCriticalEvent = true;
    if (StaminaBoostOnCombo_Bool) other->GetStaminaBoostOnCombo = true;
    if (Rage_When_You_Cause_Critcial_Bool) other->Rage_When_You_Cause_Critcial_Bool = true;
    if (ExtraTimeCriticalEventBool) other->ExtraTimeCriticalEventBool = true;
    if (ComboBoost_Gives_More_Damage) other->ComboBoost_Gives_More_Damage = true;
    if (Hits_25_InRow_GivesStaminaBoost) other->Hits_25_InRow_GivesStaminaBoost = true;
    if (Hits_30_InRow_Gives_SpecialPunch) other->Hits_30_InRow_Gives_SpecialPunch = true;
    if (Hits_30_Gives_extra_Combo) other->Hits_30_Gives_extra_Combo = true;
  }
  if (ReducedStaminaCoost_Bool && MyInputScript) MyInputScript->ReducedStaminaCoost_Bool = true;
  // SpecialPunchesHaveChanceToCauseCuts_Bool is chosen and shown, but changes nothing in the fight.
}

}  // namespace mma
