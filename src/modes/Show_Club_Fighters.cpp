/*
 * Start copies the loader's usable fighters into AllAvaibleFighters, and the swipes step
 * Player1Counter through that list with wrap-around. Start and both swipes end in CreatePlayer1,
 * which keeps the shown FighterStats pointer, stores the fighter's name, fills the panel and swaps
 * the preview model. RecalcStats and PermanentBoost work on that kept pointer, so neither touches
 * a fighter until CreatePlayer1 has accepted one. The loader's list is read only in Start, so it
 * has to be filled before then.
 */
#include "modes/Show_Club_Fighters.h"

#include <string>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "modes/FighterPanel.h"
#include "modes/LoadCustomPlayers.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Boosts.h"
#include "progression/GlobalPermanentBoost.h"
#include "progression/PackStore.h"

namespace pref = mma::keys::pref;

void Show_Club_Fighters::Start() {
  AllAvaibleFighters.clear();
  // A loader on this object wins; the search through the world is only the fallback.
  const auto* loader = GetComponent<LoadCustomPlayers>();
  if (!loader) loader = gameObject()->world().FindObjectOfType<LoadCustomPlayers>();
  if (loader) {
    for (eng::GameObject* copy : loader->All_MY_Avaible_CustomFighters) {
      // Entries without FighterStats are dropped here, because the name search below uses the
      // component without a null check.
      if (copy && copy->GetComponent<FighterStats>()) AllAvaibleFighters.push_back(copy);
    }
  }
  if (AllAvaibleFighters.empty()) return;

  // The career fighter when listed; otherwise (no career fighter stored, or one the loader does not
  // list, such as a heavyweight) the first listed fighter, so the screen never stands empty.
  Player1Counter = 0;
  const std::string career = eng::Prefs::GetString(pref::Current_Career_Fighter);
  // The loop has no early exit, so if two entries share the stored name the later index wins.
  for (std::size_t i = 0; i < AllAvaibleFighters.size(); ++i) {
    if (AllAvaibleFighters[i]->GetComponent<FighterStats>()->Name == career) Player1Counter = static_cast<int>(i);
  }
  CreatePlayer1(AllAvaibleFighters[Player1Counter]);
}

void Show_Club_Fighters::SwipeLeft() {
  if (AllAvaibleFighters.empty()) return;
  // With three fighters, index 0 drops to -1 and wraps to 2.
  if (--Player1Counter < 0) Player1Counter = static_cast<int>(AllAvaibleFighters.size()) - 1;
  CreatePlayer1(AllAvaibleFighters[Player1Counter]);
}

void Show_Club_Fighters::SwipeRight() {
  if (AllAvaibleFighters.empty()) return;
  // With three fighters, index 2 rises to 3 and wraps to 0.
  if (++Player1Counter >= static_cast<int>(AllAvaibleFighters.size())) Player1Counter = 0;
  CreatePlayer1(AllAvaibleFighters[Player1Counter]);
}

// Both boosts are read from storage on every call, so a changed value must be stored before
// calling this.
void Show_Club_Fighters::RecalcStats() {
  const FighterStats* f = Script_Prefab_Player1;
  if (!f) return;
  const int perm = eng::Prefs::GetInt(Boosts::PermanentKey(f->Name));
  const std::string level_path = Boosts::LevelPath(f->Name);
  // A fighter without a level file counts as boost level 0.
  Load_All_Boosts = eng::SaveFiles::Exists(level_path) ? eng::SaveFiles::LoadInt(level_path) : 0;
  Boosts::ShowBoosted({Player1Health, Player1Stamina, Player1Power, Player1Defence, Player1Speed, Player1TotalStrength},
                      *f, Load_All_Boosts, perm);
}

// A null object or one without FighterStats returns before anything changes, leaving the previous
// fighter on screen and in the stored entries.
void Show_Club_Fighters::CreatePlayer1(eng::GameObject* fighter) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  Script_Prefab_Player1 = f;
  eng::Prefs::SetString(pref::Current_Career_Fighter, f->Name);
  // Must follow the assignment of Script_Prefab_Player1, since RecalcStats takes its fighter from
  // there and not from an argument.
  RecalcStats();

  fighter_panel::Show(*f, {Player1Name, Player1SurName, Player1Country, Player1Style, Player1FlagImage,
                           Player1WeightClassImage});

  eng::World& world = gameObject()->world();
  // The old model goes before its pointer is overwritten; otherwise each swipe would leave another
  // model behind.
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  PreviousPlayer1GO = SpawnPreviewModel(*f, Player1GO, appearance::ClubFighters());
  if (PreviousPlayer1GO) {
    if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) animator->SetEnabled(true);
  }
  if (Player1GO) {
    if (auto* anchor = Player1GO->GetComponent<eng::Animator>()) anchor->Rebind();
  }
  eng::Prefs::SetString(pref::Player1, f->Name);
}

// Moves one boost from the shared pool to the shown fighter: a pool of 3 and a fighter count of 1
// become 2 and 2.
void Show_Club_Fighters::PermanentBoost() {
  const int pool = eng::Prefs::GetInt(GlobalPermanentBoost::kKey);
  // No fighter shown refuses like an empty pool: the spend would land on nobody.
  if (pool <= 0 || !Script_Prefab_Player1) {
    pack_store::PlayDeny(BeepSoundGO);
    if (BannerGO) BannerGO->SetActive(true);
    return;
  }
  eng::Prefs::SetInt(GlobalPermanentBoost::kKey, pool - 1);
  if (GlobalGoldGO) {
    // Called after the lowered pool is stored, so the counter can't pick up the old amount.
    if (auto* counter = GlobalGoldGO->GetComponent<GlobalPermanentBoost>()) counter->CalcPermanentBoosts(0);
  }
  const std::string key = Boosts::PermanentKey(Script_Prefab_Player1->Name);
  eng::Prefs::SetInt(key, eng::Prefs::GetInt(key) + 1);
  pack_store::PlayOwn(*this);
  // Runs after the new count is stored, so the stats on screen include the boost just spent.
  RecalcStats();
  StartRoutine(PermBoostFX(0.0f));
}

// Shows the effect object for one second after the given delay; a missing object only skips the
// switching.
eng::Routine Show_Club_Fighters::PermBoostFX(float wait) {
  co_await eng::Wait::Seconds(wait);
  if (PermBoostSEQ) PermBoostSEQ->SetActive(true);
  co_await eng::Wait::Seconds(1.0f);
  if (PermBoostSEQ) PermBoostSEQ->SetActive(false);
}

MMA_REGISTER_COMPONENT(Show_Club_Fighters) {
  // Player1Counter is bound here, but Start resets it to 0 whenever the list has fighters, so a
  // preset value doesn't choose the first one shown.
  b.Field("Player1GO", &Show_Club_Fighters::Player1GO)
      .Field("Player1Counter", &Show_Club_Fighters::Player1Counter)
      .Field("Player1Name", &Show_Club_Fighters::Player1Name)
      .Field("Player1SurName", &Show_Club_Fighters::Player1SurName)
      .Field("Player1Power", &Show_Club_Fighters::Player1Power)
      .Field("Player1Health", &Show_Club_Fighters::Player1Health)
      .Field("Player1Speed", &Show_Club_Fighters::Player1Speed)
      .Field("Player1Stamina", &Show_Club_Fighters::Player1Stamina)
      .Field("Player1Defence", &Show_Club_Fighters::Player1Defence)
      .Field("Player1TotalStrength", &Show_Club_Fighters::Player1TotalStrength)
      .Field("Player1Country", &Show_Club_Fighters::Player1Country)
      .Field("Player1Style", &Show_Club_Fighters::Player1Style)
      .Field("Player1WeightClassImage", &Show_Club_Fighters::Player1WeightClassImage)
      .Field("Player1FlagImage", &Show_Club_Fighters::Player1FlagImage)
      .Field("GlobalGoldGO", &Show_Club_Fighters::GlobalGoldGO)
      .Field("BeepSoundGO", &Show_Club_Fighters::BeepSoundGO)
      .Field("BannerGO", &Show_Club_Fighters::BannerGO)
      .Field("PermBoostSEQ", &Show_Club_Fighters::PermBoostSEQ);
  b.Method("SwipeLeft", &Show_Club_Fighters::SwipeLeft)
      .Method("SwipeRight", &Show_Club_Fighters::SwipeRight)
      .Method("PermanentBoost", &Show_Club_Fighters::PermanentBoost);
}
