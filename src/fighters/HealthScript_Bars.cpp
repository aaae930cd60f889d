// HealthScript: the HUD bars, the charge bars and the ground buttons.
#include "fighters/HealthScript.h"

#include <algorithm>

#include "fighters/AICombat.h"
#include "fighters/Controller.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScriptHelpers.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/NumberFormat.h"
#include "fighters/SpawnScript.h"
#include "fighters/Tackle.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace mma {

using namespace health_helpers;

// --------------------------------------------------------------------------------- HUD

float HealthScript::BarWidth(eng::RectTransform* rect, eng::Image* image) const {
  // Without a rect the image's own one is used; with neither the width is 0, which also makes a
  // charge bar's step 0.
  if (!rect && image) rect = image->GetComponent<eng::RectTransform>();
  return rect ? rect->size().x : 0.0f;
}

void HealthScript::SetBarWidth(eng::RectTransform* rect, eng::Image* image, float width) {
  if (!rect && image) rect = image->GetComponent<eng::RectTransform>();
  if (rect) rect->SetSizeWithCurrentAnchors(0, std::max(0.0f, width));
}

// Stamina walks in above small pools and the corner can grow a pool past its first size: a bar
// stops at the width it had at the start, its frame, however much it holds.
namespace {
// A frame of 0 or less means no cap: width 240 against frame 200 gives 200, against frame 0 it
// stays 240.
float WithinFrame(float width, float frame) { return frame > 0 ? std::min(width, frame) : width; }
}  // namespace

void HealthScript::DrawLifeBarOnly() {
  SetBarWidth(My_LifeBar_Rect, LifeBar, WithinFrame(life * LifePointMultiplicator, LifeBarStartSize));
}

void HealthScript::DrawLifeBar() {
  DrawLifeBarOnly();
  if (LifeText) LifeText->text = FormatWhole(life);
}

void HealthScript::DrawEnergyBar() {
  SetBarWidth(EnergyBar_Transform, EnergyBar, WithinFrame(energy * EnergyPointMultiplicator, EnergyBarStartSize));
  // The number shows the real stamina, so it can go on rising after the bar has stopped at its
  // frame.
  if (EnergyText) EnergyText->text = FormatWhole(energy);
}

void HealthScript::DrawRecoveryBand() {
  // The band reaches from zero to life plus the recoverable part. With life 60, RecorveryDamage 15
  // and 2 units per point it is 150 wide against a life bar of 120, so 30 units stick out.
  if (HealthBGBorder)
    HealthBGBorder->SetSizeWithCurrentAnchors(
        0, std::max(0.0f, WithinFrame((life + RecorveryDamage) * LifePointMultiplicator, LifeBarStartSize)));
}

void HealthScript::DrawBar(eng::Image* bar, float width) { SetBarWidth(nullptr, bar, width); }

void HealthScript::GainStaminaFullBar(float amount) {
  GetEnergy(amount);
  // The bar flashes full until the next redraw.
  SetBarWidth(EnergyBar_Transform, EnergyBar, WithinFrame(StartEnergy * EnergyPointMultiplicator, EnergyBarStartSize));
}

// -------------------------------------------------------------------------- charge bars

void HealthScript::PrepareChargeBars() {
  // Width one strike adds to a bar: 200 wide with an interval of 20 gives 10. The width is read
  // from the bar as it stands, so it must be measured before the bar is drawn at 0; a second call
  // on an emptied bar would yield a step of 0 and the bar would no longer grow. An interval of 0
  // also gives 0 instead of a division by zero.
  auto perStrike = [this](eng::Image* bar, int interval) {
    return interval > 0 ? BarWidth(nullptr, bar) / static_cast<float>(interval) : 0.0f;
  };
  if (AIBool) {
    SuperBarMultiplicator = perStrike(KickBarOtherPlayer, SuperPunchIntervall);
    DrawBar(KickBarOtherPlayer, 0);
    if (!TutorialBool) {
      ComboBarMultiplicator = perStrike(ComboBarOtherPlayer, ComboInterval);
      DrawBar(ComboBarOtherPlayer, 0);
    }
    GroundBarMultiplicator = perStrike(GroundBarImage, GroundPunchIntervall2);
    DrawBar(GroundBarImage, 0);
  } else if (!TutorialBool) {
    ClinchBarMultiplicator = perStrike(ClinchBarOtherPlayer, ClinchInterval);
    DrawBar(ClinchBarOtherPlayer, 0);
  }
}

// Slot 1 of the player holds a special punch now; slot 2 a special combo.
void HealthScript::LightSpecialPunch() {
  Show(SuperPunchBtn1, true);
  PlayParticleSound();
  // The counter is wrapped before use, so three images come up as 0, 1, 2, 0, and an empty list
  // leaves it at 0.
  if (PunchImage_Counter < 0 || PunchImage_Counter >= static_cast<int>(PunchImage.size())) PunchImage_Counter = 0;
  if (!PunchImage.empty()) SetSprite(SuperPunchBtn1, PunchImage[static_cast<size_t>(PunchImage_Counter)]);
  if (attacker_) {
    // The ID must be stored before the counter moves on, so that it matches the image now on the
    // button.
    attacker_->Punch_ID1 = PunchImage_Counter;
    attacker_->SuperBtn1Int = 1;
  }
  ++PunchImage_Counter;
  // If the slot was still registered as GroundBtnGO1, both the input script and the controller
  // must let go of it, or they would disagree about what the button is.
  if (attacker_ && SuperPunchBtn1 && attacker_->GroundBtnGO1 == SuperPunchBtn1) {
    attacker_->GroundBtnGO1 = nullptr;
    if (controller_) controller_->GroundBtnGO1 = nullptr;
  }
}

void HealthScript::LightSpecialCombo(bool sound) {
  Show(SuperPunchBtn2, true);
  if (sound) PlayParticleSound();
  if (KickImage_Counter < 0 || KickImage_Counter >= static_cast<int>(KickImage.size())) KickImage_Counter = 0;
  if (!KickImage.empty()) SetSprite(SuperPunchBtn2, KickImage[static_cast<size_t>(KickImage_Counter)]);
  if (attacker_) {
    attacker_->Kick_ID2 = KickImage_Counter;
    // This also replaces a clinch offer that BodyHurtedAlot put on slot 2: SuperBtn2Int goes from
    // 4 to 2, and GroundBtnGO2 is cleared below if it is the same button.
    attacker_->SuperBtn2Int = 2;
  }
  if (attacker_ && SuperPunchBtn2 && attacker_->GroundBtnGO2 == SuperPunchBtn2) {
    attacker_->GroundBtnGO2 = nullptr;
    if (controller_) controller_->GroundBtnGO2 = nullptr;
  }
  ++KickImage_Counter;
}

void HealthScript::StrikeCharge() {
  // The component belongs to the fighter who was struck, so AIBool decides whose buttons gain from
  // the blow.
  if (!AIBool) {
    // The player is struck: the opponent's own specials and the player's clinch button charge.
    if (look_) look_->Z_Pain();
    if (AICombat* ai = OpponentAICombat()) {
      ++ai->superHitCounter;
      ++ai->superComboCounter;
    }
    ++ClinchHits;
    // The counters above still grow in the tutorial; only the bar and the button are left alone.
    if (spawn_ && spawn_->TutorialBool) return;
    DrawBar(ClinchBarOtherPlayer, ClinchBarMultiplicator * static_cast<float>(ClinchHits));
    // With an interval of 10, nine strikes draw nine tenths of the bar and the tenth lights the
    // button and empties it.
    if (ClinchHits >= ClinchInterval) {
      if (this_InpustScript) Show(this_InpustScript->clinchButton, true);
      ClinchHits = 0;
      DrawBar(ClinchBarOtherPlayer, 0);
      FightLog::Line("Player1 clinch button charged");
    }
    return;
  }
  if (TutorialBool) return;
  ++SuperPunchHits;
  ++ComboPunchHits;
  if (look_) look_->Z_Pain();

  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;
  // Attacks 7 to 12 shrink the victim's pool itself, not just the current stamina, by 0.45, or by
  // 0.9 when the attacker's ComboMissedBool is set.
  if (KOInteger >= 7 && KOInteger <= 12) {
    StartEnergy -= comboMissed ? 0.9f : 0.45f;
  } else if ((KOInteger >= 106 && KOInteger <= 111) || KOInteger == 115 || KOInteger == 116) {
    // The stamina is clamped to the pool before the pool shrinks by 2.7. The inner max keeps the
    // upper bound from falling below 0, since std::clamp is undefined when its bounds are
    // reversed.
    energy = std::clamp(energy - 30.0f, 0.0f, std::max(0.0f, StartEnergy));
    StaminaRegenSTOP = true;
    StartEnergy -= 2.7f;
  }

  HealthScript* player = AttackerHealth();
  // The increment sits behind the flag, so strikes are counted only while the reward is enabled;
  // the 25th pays 50 stamina to the attacker and starts the count again.
  if (Hits_25_InRow_GivesStaminaBoost && ++Hits_25_InRow_GivesStaminaBoost_Counter >= 25) {
    Hits_25_InRow_GivesStaminaBoost_Counter = 0;
    if (player) player->GainStaminaFullBar(50);
  }
  // The two strike-count rewards light the player's own buttons, as a charge would.
  if (Hits_30_InRow_Gives_SpecialPunch && ++Hits_30_InRow_Gives_SpecialPunch_Counter >= 26) {
    // Only the reward's own count restarts. SuperPunchHits keeps its progress, so a regular charge
    // may follow soon after, taking the next image from the same counter.
    Hits_30_InRow_Gives_SpecialPunch_Counter = 0;
    LightSpecialPunch();
  }
  if (Hits_30_Gives_extra_Combo && ++Hits_30_Gives_extra_Combo_Counter >= 26) {
    Hits_30_Gives_extra_Combo_Counter = 0;
    LightSpecialCombo(false);
  }

  if (SuperPunchHits >= SuperPunchIntervall) {
    if (SpecialGenerationCounter >= static_cast<int>(SpecialGenerationList.size())) SpecialGenerationCounter = 0;
    LightSpecialPunch();
    SuperPunchHits = 0;
    ++SpecialGenerationCounter;
    FightLog::Line("Player1 special punch charged");
  }
  // Drawn after the reset above, so the strike that charges the button leaves an empty bar.
  DrawBar(KickBarOtherPlayer, SuperBarMultiplicator * static_cast<float>(SuperPunchHits));

  if (ComboPunchHits >= ComboInterval) {
    LightSpecialCombo(true);
    ComboPunchHits = 0;
    FightLog::Line("Player1 special combo charged");
  }
  DrawBar(ComboBarOtherPlayer, ComboBarMultiplicator * static_cast<float>(ComboPunchHits));
}

void HealthScript::ComboStep() {
  // Runs on the struck fighter but advances the attacker's combo, which must already be switched
  // on.
  if (!attacker_ || !attacker_->ComboBool) return;
  ++attacker_->ComboCounter;
  attacker_->ShowComboImg2();
  if (attacker_->ComboCounter < 3) return;
  if (HealthScript* a = AttackerHealth()) {
    // The third counted strike pays the attacker 30 stamina, or 55 in two gains with
    // GetStaminaBoostOnCombo.
    a->GainStaminaFullBar(30);
    if (GetStaminaBoostOnCombo) a->GainStaminaFullBar(25);
  }
  // The window opens on this component, the struck fighter's, not on the attacker's.
  if (ComboBoost_Gives_More_Damage) GetExtraDamageFunc(3);
  FightLog::Line("%s combo completed", AIBool ? "Player1" : "Player2");
  attacker_->TunrOFCombo();
}

// ------------------------------------------------------------------------ ground buttons

void HealthScript::ResetGroundBtns() {
  for (eng::GameObject* b : {SuperGroundBtn1, SuperGroundBtn2, SuperGroundBtn3, SuperGroundBtn1_Passiv,
                             SuperGroundBtn2_Passiv, SuperGroundBtn3_Passiv}) {
    Show(b, false);
  }
  // With both counts at 0 the next full charge lights button 1 again. The image counters are kept,
  // so the image rotation carries on.
  SuperGroundAttacks = 0;
  SuperGroundBtnCounter = 0;
}

void HealthScript::LightGroundButton(int which) {
  if (!tackle_) tackle_ = GetComponent<Tackle>();
  const bool underneath = tackle_ && tackle_->Player1_LAY_On_Ground_Bool;
  eng::GameObject* const passive[] = {SuperGroundBtn1_Passiv, SuperGroundBtn2_Passiv, SuperGroundBtn3_Passiv};
  eng::GameObject* const active[] = {SuperGroundBtn1, SuperGroundBtn2, SuperGroundBtn3};
  // The value must be 1 to 3, as it indexes the three-element arrays without a check; GroundCharge
  // keeps to this by resetting its count after 3.
  const size_t i = static_cast<size_t>(which - 1);
  if (underneath) {
    // Underneath, only the passive button appears; images and stored charges stay as they were.
    Show(passive[i], true);
  } else {
    std::vector<const eng::Sprite*>* images[] = {&Elbow_Images, &Hammer_Images, &SubmissionImage};
    int* counters[] = {&Elbow_Images_Counter, &Hammer_Images_Counter, &SubmissionImage_Counter};
    // A reference, so the wrap and the increment below reach the member itself.
    int& counter = *counters[i];
    const std::vector<const eng::Sprite*>& list = *images[i];
    if (counter < 0 || counter >= static_cast<int>(list.size())) counter = 0;
    eng::GameObject* button = active[i];
    // Must be read before Show, which would make it true in any case. A button that was already
    // lit banks the new charge in the attacker's counter instead of losing it; the third button
    // has no such counter.
    const bool wasShown = button && button->activeSelf();
    Show(button, true);
    if (!list.empty()) SetSprite(button, list[static_cast<size_t>(counter)]);
    if (which >= 2) ++counter;  // the elbow keeps its image
    if (wasShown && attacker_) {
      if (which == 1) ++attacker_->SuperPunchAvaibleCounter;
      if (which == 2) ++attacker_->SuperKicksAvaibleCounter;
    }
  }
  PlayParticleSound();
}

void HealthScript::GroundCharge() {
  ++SuperGroundAttacks;
  // With an interval of 8, strikes 8, 16 and 24 light buttons 1, 2 and 3, and strike 32 starts
  // over at button 1.
  if (SuperGroundAttacks >= GroundPunchIntervall2) {
    ++SuperGroundBtnCounter;
    LightGroundButton(SuperGroundBtnCounter);
    if (SuperGroundBtnCounter >= 3) SuperGroundBtnCounter = 0;
    SuperGroundAttacks = 0;
  }
  DrawBar(GroundBarImage, GroundBarMultiplicator * static_cast<float>(SuperGroundAttacks));
}

}  // namespace mma
