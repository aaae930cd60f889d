/*
 * Runs a shop that offers fighters one at a time: the templates for sale sit in AllAvaibleFighters
 * and Player1Counter says which one is on screen. Start builds that list, so it has to run before
 * a swipe or a purchase has anything to work on. The swipes move the counter with wrap-around and
 * pass through ShowAt to CreatePlayer1, which fills the texts and swaps the preview model.
 * BuyFighter stores the ownership, the selection and the record, takes the gold, and then drops
 * the entry and swipes on.
 */
#include "progression/Store_Fighter.h"

#include <cmath>
#include <optional>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/LoadSpecialAbilities.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/GlobalGoldScript.h"
#include "progression/PackStore.h"

namespace pref = mma::keys::pref;

namespace {

// Cuts the fraction off toward zero, so 43.78 is shown as "43", not "44".
std::string Truncated(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// A null template gives nullopt, so callers can pass list entries unchecked and test just the
// result.
std::optional<FighterStats> StatsOf(const eng::Template* tpl) {
  return tpl ? fighter_templates::ReadRootComponent<FighterStats>(*tpl) : std::nullopt;
}

}  // namespace

void Store_Fighter::Save_Custom_SaveFile(FighterStats& tpl, const std::string& fileName) {
  fighter_record::Write(tpl, fileName, /*finalValues=*/false, /*writeEyes=*/true);
}

void Store_Fighter::Start() {
  // Both lists are emptied first, so running Start again rebuilds the offer instead of doubling
  // it.
  AllFighters.clear();
  AllAvaibleFighters.clear();
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    const std::optional<FighterStats> f = StatsOf(tpl);
    if (!f) continue;
    AllFighters.push_back(tpl);
    if (f->Avaible_Store && !owned_fighters::IsOwned(f->Name)) AllAvaibleFighters.push_back(tpl);
  }
  Player1Counter = 0;
  ShowAt(0);
}

// The range check also covers the counter of -1 that remains once the last fighter is sold.
std::string Store_Fighter::ShownName() const {
  if (Player1Counter < 0 || Player1Counter >= static_cast<int>(AllAvaibleFighters.size())) return "";
  const std::optional<FighterStats> f = StatsOf(AllAvaibleFighters[static_cast<std::size_t>(Player1Counter)]);
  return f ? f->Name : "";
}

// With a non-empty offer the index must already be in range, as it is not checked here: Start
// passes 0 and the swipes wrap before calling. A template without readable stats leaves the
// previous fighter on screen.
void Store_Fighter::ShowAt(int index) {
  if (AllAvaibleFighters.empty()) {
    ShowEmpty();
    return;
  }
  const std::optional<FighterStats> f = StatsOf(AllAvaibleFighters[static_cast<std::size_t>(index)]);
  if (!f) return;
  CreatePlayer1(f->Name, Player1GO);
  if (auto* abilities = GetComponent<mma::LoadSpecialAbilities>()) {
    FighterStats shown = *f;
    abilities->ShowAbilitesPlayer1(&shown);
  }
}

void Store_Fighter::ShowEmpty() {
  for (eng::Text* t : {PlayerName_Text, Country_Text, FightingStyle_Text, StartPrice_Text, TotalStartStrength,
                       TotalEndStrength}) {
    Show(t, "");
  }
  // Has to follow the loop, which blanks PlayerName_Text as well.
  Show(PlayerName_Text, "SOLD OUT");
  if (Player1WeightClassImage) Player1WeightClassImage->sprite = nullptr;
  if (PreviousPlayer1GO) gameObject()->world().Destroy(PreviousPlayer1GO);
  // Cleared so that a second call does not destroy the same model again.
  PreviousPlayer1GO = nullptr;
}

// Looks the fighter up again by name and works on its own copy of the stats. An unknown name
// returns before anything on screen is touched.
void Store_Fighter::CreatePlayer1(const std::string& name, eng::GameObject* anchor) {
  std::optional<FighterStats> f = fighter_templates::ReadFighter(name);
  if (!f) return;
  f->Weight_Classes();
  if (Player1WeightClassImage) Player1WeightClassImage->SetSprite("Weights/" + f->WeightClassString);
  Show(PlayerName_Text, f->ShownName + " " + f->Surname);
  Show(Country_Text, f->CountryName);
  Show(StartPrice_Text, std::to_string(f->Price));
  f->Fighting_Style();
  Show(FightingStyle_Text, f->FightinStyle_String);
  const double total = f->TotalStrength();
  // A total of 437.8 shows 43 as the start value and 437 as the end value.
  Show(TotalStartStrength, Truncated(total / 10.0));
  Show(TotalEndStrength, Truncated(total));

  eng::World& world = gameObject()->world();
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  // Overwrites the pointer to the model just destroyed, even when the spawn gives null, so no
  // stale pointer is kept.
  PreviousPlayer1GO = SpawnPreviewModel(*f, anchor, appearance::Preview());
  if (PreviousPlayer1GO) {
    // 0.5625 is 9/16: a 1920 x 1080 screen gives a scale of 1, a 4:3 screen 0.75. The casts
    // prevent an integer division.
    const float s = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()) * 0.5625f;
    PreviousPlayer1GO->transform().localScale = eng::Vec3{s, s, s};
  }
  if (anchor) {
    if (auto* animator = anchor->GetComponent<eng::Animator>()) animator->Rebind();
  }
}

void Store_Fighter::SwipeLeft() {
  if (AllAvaibleFighters.empty()) return ShowEmpty();
  if (--Player1Counter < 0) Player1Counter = static_cast<int>(AllAvaibleFighters.size()) - 1;
  ShowAt(Player1Counter);
}

void Store_Fighter::SwipeRight() {
  if (AllAvaibleFighters.empty()) return ShowEmpty();
  if (++Player1Counter >= static_cast<int>(AllAvaibleFighters.size())) Player1Counter = 0;
  ShowAt(Player1Counter);
}

void Store_Fighter::BuyFighter() {
  if (Player1Counter < 0 || Player1Counter >= static_cast<int>(AllAvaibleFighters.size())) return;
  const auto at = AllAvaibleFighters.begin() + Player1Counter;
  std::optional<FighterStats> f = StatsOf(*at);
  if (!f) return;
  // Gold equal to the price is refused: a price of 500 needs at least 501.
  if (eng::Prefs::GetInt(GlobalGoldScript::kKey) <= f->Price) {
    pack_store::PlayDeny(BeepSound);
    return;
  }
  owned_fighters::Add(f->Name);
  eng::Prefs::SetString(pref::Current_Career_Fighter, f->Name);
  eng::Prefs::SetString(pref::Player1, f->Name);
  eng::Log::Info(f->Name);
  Save_Custom_SaveFile(*f, f->Name);
  auto* gold = GlobalGold_GO ? GlobalGold_GO->GetComponent<GlobalGoldScript>() : nullptr;
  // Just one branch runs, so the price is taken once; without a counter component it comes
  // straight off the stored gold.
  if (gold) {
    gold->CalcGold(f->Price);
  } else {
    eng::Prefs::SetInt(GlobalGoldScript::kKey, eng::Prefs::GetInt(GlobalGoldScript::kKey) - f->Price);
  }
  pack_store::PlayOwn(*this);
  AllAvaibleFighters.erase(at);
  // Together with SwipeLeft this steps back two places. Buying index 2 of five leaves four and
  // shows index 0; buying index 0 goes to -2 and wraps to index 3. After the last sale SwipeLeft
  // shows the empty store and the counter stays at -1.
  --Player1Counter;
  SwipeLeft();
  eng::Prefs::SetInt(pref::ChangedData, 1);
}

// The two template lists and PreviousPlayer1GO are not registered because the code fills them at
// run time. Player1Counter is, but Start sets it back to 0.
MMA_REGISTER_COMPONENT(Store_Fighter) {
  b.Field("Player1Counter", &Store_Fighter::Player1Counter)
      .Field("Player1GO", &Store_Fighter::Player1GO)
      .Field("Player1WeightClassImage", &Store_Fighter::Player1WeightClassImage)
      .Field("PlayerName_Text", &Store_Fighter::PlayerName_Text)
      .Field("Country_Text", &Store_Fighter::Country_Text)
      .Field("FightingStyle_Text", &Store_Fighter::FightingStyle_Text)
      .Field("StartPrice_Text", &Store_Fighter::StartPrice_Text)
      .Field("TotalStartStrength", &Store_Fighter::TotalStartStrength)
      .Field("TotalEndStrength", &Store_Fighter::TotalEndStrength)
      .Field("GlobalGold_GO", &Store_Fighter::GlobalGold_GO)
      .Field("BeepSound", &Store_Fighter::BeepSound);
  b.Method("SwipeLeft", &Store_Fighter::SwipeLeft)
      .Method("SwipeRight", &Store_Fighter::SwipeRight)
      .Method("BuyFighter", &Store_Fighter::BuyFighter);
}
