/*
 * Redraws five attribute bars from the fighter that the ability script holds at that moment, so
 * values changed while the screen was closed show on reopening; without a script or fighter, the
 * bars stay untouched.
 */
#include "progression/MultiplayerTraining.h"

#include "fighters/FighterStats.h"
#include "progression/Abillity_Script.h"

void MultiplayerTraining::OnEnable() {
  const FighterStats* f = AS ? AS->Script_Prefab_Player1 : nullptr;
  if (!f) return;
  AS->Re_Calc_Bars(AS->Defence_Image, f->Defense);
  AS->Re_Calc_Bars(AS->SpeedBar_Image, f->Speed);
  AS->Re_Calc_Bars(AS->PowerBar_Image, f->Power);
  AS->Re_Calc_Bars(AS->HealthBar_Image, f->Health);
  AS->Re_Calc_Bars(AS->StaminaBar_Image, f->Stamina);
}

MMA_REGISTER_COMPONENT(MultiplayerTraining) { b.Field("AS", &MultiplayerTraining::AS); }
