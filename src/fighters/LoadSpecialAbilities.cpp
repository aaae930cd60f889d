/*
 * Draws up to six ability icons for each of two fighters and opens the info pop-up that belongs to
 * a clicked icon. One ability index runs through everything: position i in the flag table, the
 * preference names, the sprite list and the fighter's own flags means the same ability. A show
 * call packs the owned abilities into the row from the left, and a click later reads the sprite
 * back from the slot to find its pop-up. The row must therefore be drawn before clicks on it can
 * pick the right one.
 */
#include "fighters/LoadSpecialAbilities.h"

#include <array>

#include "fighters/FighterStats.h"
#include "fighters/InfoBorderSendAnimation.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace mma {

namespace {
using Flag = bool LoadSpecialAbilities::*;
// The order must match FighterStats::kAbilityNames, because entry i is registered under name i.
// Swapping two lines would load stored values into the wrong flags without a compile error.
constexpr std::array<Flag, FighterStats::kAbilityCount> kFlags{
    &LoadSpecialAbilities::ExtraBlock_Bool,
    &LoadSpecialAbilities::ExtraTimeBlock_Bool,
    &LoadSpecialAbilities::ExtraTimeDodge_Bool,
    &LoadSpecialAbilities::ExtraTimeOnClinch_Bool,
    &LoadSpecialAbilities::ExtraRegenClinch_Bool,
    &LoadSpecialAbilities::ClinchOnCriticalEvent_Bool,
    &LoadSpecialAbilities::CriticalStartWithBlock_Bool,
    &LoadSpecialAbilities::StaminaBoost_On_CriticalEvent_Bool,
    &LoadSpecialAbilities::StaminaBoostOnCombo_Bool,
    &LoadSpecialAbilities::Rage_When_You_are_inCritical_Bool,
    &LoadSpecialAbilities::Rage_When_You_Cause_Critcial_Bool,
    &LoadSpecialAbilities::ExtraTimeCriticalEventBool,
    &LoadSpecialAbilities::ComboBoost_Gives_More_Damage,
    &LoadSpecialAbilities::BigStepBackward_Bool,
    &LoadSpecialAbilities::ReducedStaminaCoost_Bool,
    &LoadSpecialAbilities::SpecialPunchesHaveChanceToCauseCuts_Bool,
    &LoadSpecialAbilities::Hits_25_InRow_GivesStaminaBoost,
    &LoadSpecialAbilities::Hits_30_InRow_Gives_SpecialPunch,
    &LoadSpecialAbilities::Hits_30_Gives_extra_Combo,
};

// Prefers an image on the object itself over one on its children. Drawing and clicking both look
// images up here, so a click compares the same image that ShowRow filled.
eng::Image* ImageOf(eng::GameObject* o) {
  if (!o) return nullptr;
  if (auto* img = o->GetComponent<eng::Image>()) return img;
  return o->GetComponentInChildren<eng::Image>(true);
}
}  // namespace

MMA_REGISTER_COMPONENT(LoadSpecialAbilities) {
  b.Field("DummySprite", &LoadSpecialAbilities::DummySprite)
      .Field("AbillitesSprite", &LoadSpecialAbilities::AbillitesSprite)
      .Field("Player1Abilites", &LoadSpecialAbilities::Player1Abilites)
      .Field("Player2Abilites", &LoadSpecialAbilities::Player2Abilites)
      .Field("Player1Infos", &LoadSpecialAbilities::Player1Infos)
      .Field("Player2Infos", &LoadSpecialAbilities::Player2Infos);
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) b.Field(FighterStats::kAbilityNames[i], kFlags[i]);
  b.Field("ShowCounterPlayer1", &LoadSpecialAbilities::ShowCounterPlayer1)
      .Field("ShowCounterPlayer2", &LoadSpecialAbilities::ShowCounterPlayer2)
      .Field("P1_InfoBorderGO", &LoadSpecialAbilities::P1_InfoBorderGO)
      .Field("P2_InfoBorderGO", &LoadSpecialAbilities::P2_InfoBorderGO)
      .Field("infoSendBtn", &LoadSpecialAbilities::infoSendBtn)
      .Field("infoSendBtn2", &LoadSpecialAbilities::infoSendBtn2);
  b.Method("ClickOnAbilittyP1", &LoadSpecialAbilities::ClickOnAbilittyP1)
      .Method("ClickOnAbilittyP2", &LoadSpecialAbilities::ClickOnAbilittyP2);
}

void LoadSavedAbilities(FighterStats& fighter) {
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) {
    // Only the exact value 1 raises a flag, and it is written into the caller's fighter object, so
    // it outlasts the drawing of the row.
    if (eng::Prefs::GetInt(FighterStats::kAbilityNames[i]) == 1) fighter.Ability(i) = true;
  }
}

void LoadSpecialAbilities::LoadSpecialAbillities(FighterStats* fighter) {
  if (fighter) LoadSavedAbilities(*fighter);
}

void LoadSpecialAbilities::ShowAbilitesPlayer1(FighterStats* fighter) {
  if (!fighter) return;
  // ShowRow only counts upwards, so without this reset a second call would start behind the icons
  // of the first.
  ShowCounterPlayer1 = 0;
  // Only the fighter of this name takes abilities from the preferences; any other shows the flags
  // it already carries.
  if (fighter->Name == "My_LW_Fighter") LoadSavedAbilities(*fighter);
  ShowRow(*fighter, Player1Abilites, ShowCounterPlayer1, false);
}

void LoadSpecialAbilities::ShowAbilitesPlayer2(FighterStats* fighter) {
  if (!fighter) return;
  ShowCounterPlayer2 = 0;
  ShowRow(*fighter, Player2Abilites, ShowCounterPlayer2, true);
}

void LoadSpecialAbilities::ShowRow(const FighterStats& fighter, std::vector<eng::Button*>& row, int& counter,
                                   bool logEmpty) {
  const int slots = static_cast<int>(row.size());
  // Packs owned abilities without gaps. With abilities 2 and 7 and six slots, slot 0 gets sprite
  // 2, slot 1 gets sprite 7, the counter ends at 2 and slots 2 to 5 get the dummy image.
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) {
    if (!fighter.Ability(i)) continue;
    // Abilities past the last slot still count; the row shows the first ones in order.
    if (counter < slots && row[static_cast<size_t>(counter)]) {
      if (eng::Image* img = ImageOf(row[static_cast<size_t>(counter)]->gameObject())) {
        img->sprite = i < static_cast<int>(AbillitesSprite.size()) ? AbillitesSprite[static_cast<size_t>(i)] : nullptr;
      }
    }
    ++counter;
  }
  // An earlier, shorter row may have left buttons disabled, so all are enabled before the empty
  // ones are switched off again.
  for (eng::Button* button : row) {
    if (button) button->SetEnabled(true);
  }
  for (int slot = counter; slot <= 5 && slot < slots; ++slot) {
    eng::Button* button = row[static_cast<size_t>(slot)];
    if (!button) continue;
    if (eng::Image* img = ImageOf(button->gameObject())) img->sprite = DummySprite;
    button->SetEnabled(false);
    if (logEmpty) eng::Log::Info("YEH");
  }
}

void LoadSpecialAbilities::ClickOnAbilittyP1(int ButtonInt) {
  // Stored before Click, because a click on a closed frame only opens it and the repeated click
  // needs to know the button.
  if (infoSendBtn) infoSendBtn->LoadButtonInt1 = ButtonInt;
  Click(ButtonInt, Player1Abilites, Player1Infos, P1_InfoBorderGO);
}

void LoadSpecialAbilities::ClickOnAbilittyP2(int ButtonInt) {
  if (infoSendBtn2) infoSendBtn2->LoadButtonInt2 = ButtonInt;
  Click(ButtonInt, Player2Abilites, Player2Infos, P2_InfoBorderGO);
}

void LoadSpecialAbilities::Click(int buttonInt, const std::vector<eng::Button*>& row,
                                 const std::vector<eng::GameObject*>& infos, eng::GameObject* frame) {
  if (!frame) return;
  if (!frame->activeSelf()) {
    // Only opens the frame; its opening animation repeats the click once it is shown.
    for (eng::GameObject* info : infos) {
      if (info) info->SetActive(false);
    }
    frame->SetActive(true);
    if (auto* animator = frame->GetComponent<eng::Animator>()) animator->Play("START");
    return;
  }
  // The pop-up is matched by sprite, not by position: the slot number says nothing about which
  // ability was packed there. If slot 1 shows sprite 7, the info whose image holds sprite 7 opens
  // and the others close.
  const eng::Sprite* clicked = nullptr;
  if (buttonInt >= 0 && buttonInt < static_cast<int>(row.size()) && row[static_cast<size_t>(buttonInt)]) {
    if (const eng::Image* img = ImageOf(row[static_cast<size_t>(buttonInt)]->gameObject())) clicked = img->sprite;
  }
  for (eng::GameObject* info : infos) {
    if (!info) continue;
    const eng::Image* img = ImageOf(info);
    info->SetActive(img && img->sprite == clicked);
  }
}

}  // namespace mma
