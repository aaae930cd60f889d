/*
 * Moves points from the stored pool into the level saved for the fighter record named by Player1.
 * A press enters through Add_Boost_Points, which takes a point with CalcBoost, saves the higher
 * level and has CalcAndShow_Boosts redraw the stats from that saved value. Pool and level are
 * reread from storage on each press, so CurrentBoost, ExtraBoosts and Load_All_Boosts are just
 * copies of values last read or written.
 */
#include "progression/Boosts.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "modes/Career.h"
#include "modes/CareerSelection.h"
#include "modes/FighterInfo.h"
#include "modes/Load_Career_Fighters.h"
#include "modes/SelectionScene.h"
#include "modes/Show_Your_Fighter.h"
#include "platform/GameObject.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "progression/CounterText.h"
#include "shell/PlaySingleAudio.h"


// Both boosts are taken from the base stat and added, not compounded: 1000 at level 5 with 10
// permanent gives 1000 + 50 + 100 = 1150.
void Boosts::ShowBoosted(const StatTexts& texts, const FighterStats& f, double level, double permanent) {
  eng::Show(texts.health, FormatWhole(Boosted(f.Health, level, permanent)));
  eng::Show(texts.stamina, FormatWhole(Boosted(f.Stamina, level, permanent)));
  eng::Show(texts.power, FormatWhole(Boosted(f.Power, level, permanent)));
  eng::Show(texts.defence, FormatWhole(Boosted(f.Defense, level, permanent)));
  eng::Show(texts.speed, FormatWhole(Boosted(f.Speed, level, permanent)));
  eng::Show(texts.total, FormatWhole(Boosted(f.TotalStrength(), level, permanent)));
}

std::string Boosts::LevelPath(const std::string& record) { return fighter_record::Path(record, "Boosts"); }

void Boosts::Start() {
  CurrentBoost = eng::Prefs::GetInt(kPool);
  counter_text::Show(gameObject(), std::to_string(CurrentBoost));
}

// Starts from the stored pool, not from CurrentBoost, so points a store has added are kept and
// CalcBoost(0) works as a plain refresh. The result is not held at zero, so a caller that spends
// must check the pool first.
void Boosts::CalcBoost(int addBoost) {
  CurrentBoost = eng::Prefs::GetInt(kPool) + addBoost;
  counter_text::Show(gameObject(), std::to_string(CurrentBoost));
  eng::Prefs::SetInt(kPool, CurrentBoost);
}

void Boosts::CalcAndShow_Boosts() {
  const std::string level_path = LevelPath(eng::Prefs::GetString(mma::keys::pref::Player1));
  // A record without a saved level leaves the texts as they are.
  if (!eng::SaveFiles::Exists(level_path)) return;
  const int level = eng::SaveFiles::LoadInt(level_path);

  // The screens in this order; the last one the object carries names the fighter.
  if (SelectionScript) {
    // Each match overwrites the one before, even with null; with no match, the fighter already set
    // is kept.
    if (auto* s = SelectionScript->GetComponent<SelectionScene>()) Script_Prefab_Player1 = s->Script_Prefab_Player1;
    if (auto* s = SelectionScript->GetComponent<Load_Career_Fighters>()) Script_Prefab_Player1 = s->Script_Prefab_Player1;
    if (auto* s = SelectionScript->GetComponent<FighterInfo>()) Script_Prefab_Player1 = s->playerScript;
    if (auto* s = SelectionScript->GetComponent<Career>()) Script_Prefab_Player1 = s->Script_Prefab_Player1;
    if (auto* s = SelectionScript->GetComponent<CareerSelection>()) Script_Prefab_Player1 = s->Script_Prefab_Player1;
    if (auto* s = SelectionScript->GetComponent<Show_Your_Fighter>()) Script_Prefab_Player1 = s->Script_Prefab_Player1;
  }
  const FighterStats* f = Script_Prefab_Player1;
  if (!f) return;
  // The level belongs to the record named by Player1, but this key uses the fighter's own Name, so
  // both must mean the same fighter.
  const int perm = eng::Prefs::GetInt(PermanentKey(f->Name));
  eng::Show(Health_Text, FormatWhole(Boosted(f->Health, level, perm)));
  eng::Show(Stamina_Text, FormatWhole(Boosted(f->Stamina, level, perm)));
  eng::Show(Power_Text, FormatWhole(Boosted(f->Power, level, perm)));
  eng::Show(Defence_Text, FormatWhole(Boosted(f->Defense, level, perm)));
  eng::Show(Speed_Text, FormatWhole(Boosted(f->Speed, level, perm)));
  // Summed before formatting, so it can differ slightly from the sum of the five whole numbers
  // shown.
  const double total = Boosted(f->Health, level, perm) + Boosted(f->Stamina, level, perm) +
                       Boosted(f->Power, level, perm) + Boosted(f->Defense, level, perm) +
                       Boosted(f->Speed, level, perm);
  eng::Show(TotalStrength_Text, FormatWhole(total));
  eng::Show(TotalStrength_Text2, FormatWhole(total));
}

void Boosts::Add_Boost_Points() {
  const int pool = eng::Prefs::GetInt(kPool);
  const std::string level_path = LevelPath(eng::Prefs::GetString(mma::keys::pref::Player1));
  const int level = eng::SaveFiles::Exists(level_path) ? eng::SaveFiles::LoadInt(level_path) : 0;
  Load_All_Boosts = level;
  if (locked) return;

  // Level 9 can still rise to 10, the last step. At 10 the info border appears whatever the pool
  // holds, while an empty pool below 10 opens the panel for getting more points.
  if (pool > 0 && level <= kMaxLevel - 1) {
    if (Boost_Flash_Light_GO) Boost_Flash_Light_GO->SetActive(true);
    ExtraBoosts = level + 1;
    CalcBoost(-1);
    // The save must come before CalcAndShow_Boosts, which reads the level back from storage; on a
    // first boost it would otherwise find no entry and draw nothing.
    eng::SaveFiles::Save(level_path, ExtraBoosts);
    CalcAndShow_Boosts();
  } else if (level == kMaxLevel) {
    if (InfoBorder) InfoBorder->SetActive(true);
    if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
  } else if (GetMoreBoostPanel) {
    GetMoreBoostPanel->SetActive(true);
  }
  StartRoutine(Lock());
  StartRoutine(EffectEnd());
}

// Add_Boost_Points does nothing but read while locked is set, from about 0.1 to 1.1 seconds after
// the press.
eng::Routine Boosts::Lock() {
  co_await eng::Wait::Seconds(0.1f);
  locked = true;
  co_await eng::Wait::Seconds(1.0f);
  locked = false;
}

eng::Routine Boosts::EffectEnd() {
  co_await eng::Wait::Seconds(1.0f);
  if (Boost_Flash_Light_GO) Boost_Flash_Light_GO->SetActive(false);
}

MMA_REGISTER_COMPONENT(Boosts) {
  b.Field("CurrentBoost", &Boosts::CurrentBoost)
      .Field("BoostBtnGO", &Boosts::BoostBtnGO)
      .Field("GetMoreBoostPanel", &Boosts::GetMoreBoostPanel)
      .Field("Power_Text", &Boosts::Power_Text)
      .Field("Health_Text", &Boosts::Health_Text)
      .Field("Speed_Text", &Boosts::Speed_Text)
      .Field("Stamina_Text", &Boosts::Stamina_Text)
      .Field("Defence_Text", &Boosts::Defence_Text)
      .Field("TotalStrength_Text", &Boosts::TotalStrength_Text)
      .Field("TotalStrength_Text2", &Boosts::TotalStrength_Text2)
      .Field("UI_SequenceGO", &Boosts::UI_SequenceGO)
      .Field("Boost_Flash_Light_GO", &Boosts::Boost_Flash_Light_GO)
      .Field("UnlockBorder_GO", &Boosts::UnlockBorder_GO)
      .Field("ExtraBoosts", &Boosts::ExtraBoosts)
      .Field("Script_Prefab_Player1", &Boosts::Script_Prefab_Player1)
      .Field("SelectionScript", &Boosts::SelectionScript)
      .Field("InfoBorder", &Boosts::InfoBorder)
      .Field("locked", &Boosts::locked)
      .Field("Load_All_Boosts", &Boosts::Load_All_Boosts);
  b.Method("CalcBoost", &Boosts::CalcBoost)
      .Method("CalcAndShow_Boosts", &Boosts::CalcAndShow_Boosts)
      .Method("Add_Boost_Points", &Boosts::Add_Boost_Points);
}
