/*
 * Loads the player's saved online fighter into a hidden instance and presents it as a 3D model
 * with boosted stats and a progress bar. Start runs the chain: load the record, build the view,
 * place the portrait. Loading sets Script_Prefab_Player1, which the stat and boost code reads
 * afterwards, so it must come first. A press of the boost button moves one boost from the shared
 * pool to this fighter and then recalculates the shown stats.
 */
#include "progression/ShowMultiplayerFighter.h"

#include <algorithm>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "modes/FighterPanel.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Abillity_Script.h"
#include "progression/Boosts.h"
#include "progression/GlobalPermanentBoost.h"
#include "shell/PlaySingleAudio.h"

using eng::Prefs;

namespace {

// Does nothing when the object is null or carries no PlaySingleAudio, so callers need not check.
void PlaySound(eng::GameObject* o) {
  if (auto* sound = o ? o->GetComponent<PlaySingleAudio>() : nullptr) sound->SucessSound();
}

}  // namespace

void ShowMultiplayerFighter::Start() {
  const eng::Template* tpl = eng::Resources::Load(std::string("Fighters/") + fighter_record::kMyMultiplayer);
  // Without the template no fighter is set. RecalcStats then returns at once, and PermanentBoost
  // answers with the beep and the banner.
  if (!tpl) return;
  AllAvaibleFighters = gameObject()->world().Instantiate(*tpl);
  AllAvaibleFighters->SetActive(false);  // a holder of the record, never shown itself
  Load_Saved_PlayerStats_To_GO(AllAvaibleFighters, fighter_record::kMyMultiplayer);
  CreatePlayer1(AllAvaibleFighters, Player1GO);
  ShowProgress();
}

// Fills the FighterStats of the instance from the named record and makes it the current fighter,
// also for the training component on this object. An instance that is null or has no FighterStats
// leaves the current fighter unchanged.
void ShowMultiplayerFighter::Load_Saved_PlayerStats_To_GO(eng::GameObject* instance, const std::string& recordName) {
  FighterStats* f = instance ? instance->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  fighter_record::Read(*f, recordName, fighter_record::kOnlineLobby);
  // Derived from the record just read, so it must follow Read: both an empty name and "NoShorts"
  // count as wearing no shorts.
  f->PantsBool = f->Shorts_Name.empty() || f->Shorts_Name == "NoShorts";
  f->YourFighter = true;
  Script_Prefab_Player1 = f;
  DummyFighter = f;
  if (auto* training = GetComponent<Abillity_Script>()) training->Script_Prefab_Player1 = f;
}

// The fighter's stored count is returned unchanged, so each permanent boost raises the result by
// 1. It is 0 while no fighter is loaded.
double ShowMultiplayerFighter::PermanentPercent() const {
  return Script_Prefab_Player1 ? Prefs::GetInt(Boosts::PermanentKey(Script_Prefab_Player1->Name)) : 0;
}

void ShowMultiplayerFighter::RecalcStats() {
  FighterStats* f = Script_Prefab_Player1;
  if (!f) return;
  const std::string level = Boosts::LevelPath(f->Name);
  // A fighter without a level file counts as boost level 0.
  Load_All_Boosts = eng::SaveFiles::Exists(level) ? eng::SaveFiles::LoadInt(level) : 0;
  const double p = PermanentPercent();
  Boosts::ShowBoosted({Player1Health, Player1Stamina, Player1Power, Player1Defence, Player1Speed, Player1TotalStrength},
                      *f, Load_All_Boosts, p);
  // The training screen's total is copied from the text that ShowBoosted has just been given to
  // fill, so this must stay after that call.
  if (auto* training = GetComponent<Abillity_Script>(); training && training->player1TotalStrength2) {
    training->player1TotalStrength2->text = Player1TotalStrength ? Player1TotalStrength->text : "";
  }
}

// Rebuilds the view for the given instance. The stats come from Script_Prefab_Player1 rather than
// from the parameter, so the instance should be the one loaded last.
void ShowMultiplayerFighter::CreatePlayer1(eng::GameObject* instance, eng::GameObject* holder) {
  FighterStats* f = instance ? instance->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  // Only the vertical scale follows the fighter's height: a Height of 100 gives about 12.05, while
  // width and depth stay 17.
  if (holder) holder->transform().localScale = eng::Vec3{17.0f, static_cast<float>(f->Height) * 0.12054794f, 17.0f};
  RecalcStats();
  fighter_panel::Show(
      *f, {Player1Name, Player1SurName, Player1Country, Player1Style, Player1FlagImage, Player1WeightClassImage});
  // The old model is destroyed before the pointer is replaced. With no holder the pointer becomes
  // null, so a destroyed model is never kept.
  if (PreviousPlayer1GO) gameObject()->world().Destroy(PreviousPlayer1GO);
  PreviousPlayer1GO = holder ? SpawnPreviewModel(*f, holder, appearance::Preview()) : nullptr;
  if (PreviousPlayer1GO) {
    // The casts avoid integer division, which would turn 1920 / 1080 into 1. A 16:9 screen gives
    // 1.7778 * 9.5625 = 17, and wider screens give a larger model.
    const float s = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()) * 9.5625f;
    PreviousPlayer1GO->transform().localScale = eng::Vec3{s, s, s};
    if (auto* animator = PreviousPlayer1GO->GetComponent<eng::Animator>()) animator->applyRootMotion = true;
  }
  if (holder) {
    if (auto* animator = holder->GetComponent<eng::Animator>()) {
      animator->Rebind();
      animator->applyRootMotion = true;
    }
  }
  Prefs::SetString(mma::keys::pref::Player1, f->Name);
}

// Shows the class image and shifts the portrait from where it stands. The shift is added to the
// current position, so a second call would move it again; Start calls this once.
void ShowMultiplayerFighter::ShowProgress() {
  // A negative class is read as 0 without being saved, while a negative stage below is also
  // written back as 0.
  const int c = std::max(0, Prefs::GetInt(kClassKey));
  if (c < static_cast<int>(ClassesImage.size()) && ClassesImage[c]) ClassesImage[c]->gameObject()->SetActive(true);
  int s = Prefs::GetInt(kStageKey);
  if (s < 0) {
    s = 0;
    Prefs::SetInt(kStageKey, 0);
  }
  // A class without a positive step count has no bar to divide, and this check also prevents a
  // division by zero.
  if (c >= static_cast<int>(Stage_Class_Int.size()) || Stage_Class_Int[c] <= 0 || !MyPortraitImage || !UI_StarPos ||
      !UI_EndPos)
    return;
  auto* portrait = MyPortraitImage->GetComponent<eng::RectTransform>();
  const auto* start = UI_StarPos->GetComponent<eng::RectTransform>();
  const auto* end = UI_EndPos->GetComponent<eng::RectTransform>();
  if (!portrait || !start || !end) return;
  // Each step covers an equal share of the distance: with start 0, end 300, 6 steps in the class
  // and progress 2, the portrait moves by 300 / 6 * 2 = 100.
  portrait->anchoredPosition.x += (end->anchoredPosition.x - start->anchoredPosition.x) /
                                  static_cast<float>(Stage_Class_Int[c]) * static_cast<float>(s);
}

// With a pool of 3 and a fighter count of 4, one press leaves 2 and 5. An empty pool or a missing
// fighter changes neither number.
void ShowMultiplayerFighter::PermanentBoost() {
  const int pool = Prefs::GetInt(GlobalPermanentBoost::kKey);
  if (pool <= 0 || !Script_Prefab_Player1) {
    PlaySound(BeepSoundGO);
    if (BannerGO) BannerGO->SetActive(true);
    return;
  }
  Prefs::SetInt(GlobalPermanentBoost::kKey, pool - 1);
  if (auto* counter = GlobalGoldGO ? GlobalGoldGO->GetComponent<GlobalPermanentBoost>() : nullptr)
    counter->CalcPermanentBoosts(0);
  const std::string key = Boosts::PermanentKey(Script_Prefab_Player1->Name);
  Prefs::SetInt(key, Prefs::GetInt(key) + 1);
  PlaySound(gameObject());
  // Reads the fighter's count back from the preferences, so it has to run after the new count is
  // stored.
  RecalcStats();
  if (BoostSequenceGO) BoostSequenceGO->SendMessage("BlizzardFunc");
}

MMA_REGISTER_COMPONENT(ShowMultiplayerFighter) {
  b.Field("Player1GO", &ShowMultiplayerFighter::Player1GO)
      .Field("ClassesImage", &ShowMultiplayerFighter::ClassesImage)
      .Field("Stage_Class_Int", &ShowMultiplayerFighter::Stage_Class_Int)
      .Field("MyPortraitImage", &ShowMultiplayerFighter::MyPortraitImage)
      .Field("UI_StarPos", &ShowMultiplayerFighter::UI_StarPos)
      .Field("UI_EndPos", &ShowMultiplayerFighter::UI_EndPos)
      .Field("Player1Name", &ShowMultiplayerFighter::Player1Name)
      .Field("Player1SurName", &ShowMultiplayerFighter::Player1SurName)
      .Field("Player1Power", &ShowMultiplayerFighter::Player1Power)
      .Field("Player1Health", &ShowMultiplayerFighter::Player1Health)
      .Field("Player1Speed", &ShowMultiplayerFighter::Player1Speed)
      .Field("Player1Stamina", &ShowMultiplayerFighter::Player1Stamina)
      .Field("Player1Defence", &ShowMultiplayerFighter::Player1Defence)
      .Field("Player1TotalStrength", &ShowMultiplayerFighter::Player1TotalStrength)
      .Field("Player1Country", &ShowMultiplayerFighter::Player1Country)
      .Field("Player1Style", &ShowMultiplayerFighter::Player1Style)
      .Field("Player1WeightClassImage", &ShowMultiplayerFighter::Player1WeightClassImage)
      .Field("Player1FlagImage", &ShowMultiplayerFighter::Player1FlagImage)
      .Field("GlobalGoldGO", &ShowMultiplayerFighter::GlobalGoldGO)
      .Field("BeepSoundGO", &ShowMultiplayerFighter::BeepSoundGO)
      .Field("BoostSequenceGO", &ShowMultiplayerFighter::BoostSequenceGO)
      .Field("BannerGO", &ShowMultiplayerFighter::BannerGO);
  // AllAvaibleFighters, Script_Prefab_Player1, PreviousPlayer1GO, DummyFighter and Load_All_Boosts
  // are left out of the registered fields because they are filled at run time.
  b.Method("PermanentBoost", &ShowMultiplayerFighter::PermanentBoost)
      .Method("RecalcStats", &ShowMultiplayerFighter::RecalcStats);
}
