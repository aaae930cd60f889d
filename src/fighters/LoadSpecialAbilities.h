#pragma once
// The special-ability icon panel that menu screens show next to a fighter (versus screen, fighter
// store, pre-fight scenes): up to six icons per side in the abilities' order, empty slots with the
// dummy image, and an info pop-up per ability opened from the icons.
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"

class FighterStats;

namespace eng {
class Button;
}

namespace mma {

class InfoBorderSendAnimation;

// Raises the fighter's ability flags whose preference of the same name holds 1; never clears one.
void LoadSavedAbilities(FighterStats& fighter);

class LoadSpecialAbilities : public eng::Component {
  MMA_COMPONENT(LoadSpecialAbilities)

  const eng::Sprite* DummySprite = nullptr;
  std::vector<const eng::Sprite*> AbillitesSprite;
  std::vector<eng::Button*> Player1Abilites;
  std::vector<eng::Button*> Player2Abilites;
  std::vector<eng::GameObject*> Player1Infos;
  std::vector<eng::GameObject*> Player2Infos;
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
  int ShowCounterPlayer1 = 0;
  int ShowCounterPlayer2 = 0;
  eng::GameObject* P1_InfoBorderGO = nullptr;
  eng::GameObject* P2_InfoBorderGO = nullptr;
  InfoBorderSendAnimation* infoSendBtn = nullptr;
  InfoBorderSendAnimation* infoSendBtn2 = nullptr;

  void LoadSpecialAbillities(FighterStats* fighterStats_Script);
  void ShowAbilitesPlayer1(FighterStats* fighterStats_Script);
  void ShowAbilitesPlayer2(FighterStats* fighterStats_Script);
  // Bound to the icon buttons (the slot, 0 to 5).
  void ClickOnAbilittyP1(int ButtonInt);
  void ClickOnAbilittyP2(int ButtonInt);

 private:
  void ShowRow(const FighterStats& fighter, std::vector<eng::Button*>& row, int& counter, bool logEmpty);
  void Click(int buttonInt, const std::vector<eng::Button*>& row, const std::vector<eng::GameObject*>& infos,
             eng::GameObject* frame);
};

}  // namespace mma
