/*
 * Builds a fighter's career ladder, stores it as one opponent name per stage, and shows it in
 * pages of stage buttons with a reward box for each page. Load_On_Start decides the path: with no
 * stored opponent for stage 0 it goes to First_Time_Career, otherwise it reads the stored career
 * and has ExpandCareer lengthen a ladder that is too short. CurrentStageCounter drives the
 * display: CheckCurrentStage derives the page from it and has to run before ActivateCurrentBtn,
 * which draws buttons and box. StartFight passes the picked stage on through preferences.
 */
#include "modes/CareerStageSwiping.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "modes/LeagueSorting.h"
#include "modes/LoadLevel.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "progression/Unboxing.h"
#include "shell/PlaySingleAudio.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;

namespace {

const eng::Color kLocked{0.49803922f, 0.49803922f, 0.49803922f, 0.6901961f};
const eng::Color kOpen{1, 1, 1, 1};
// Every stage from here on had a named store opponent in the first ladders.
constexpr int kLastNamedStage = 129;
constexpr int kFirstLegendaryStage = 130;

// The sort key of a fighter: the five stats added and cut to a whole number, so 61.9 becomes 61.
// Casting a float outside the int range is undefined, so a sum that is too large becomes the
// largest int, and a hugely negative one or NaN becomes 0. The negated comparison catches NaN, for
// which the inner test is false.
int TruncatedTotal(const FighterStats& s) {
  const float sum = s.Power + s.Speed + s.Health + s.Defense + s.Stamina;
  if (!(std::fabs(sum) < 2e9f)) return sum > 0 ? std::numeric_limits<int>::max() : 0;
  return static_cast<int>(std::trunc(sum));
}

bool OwnFlagOfClass(const FighterStats& s, const std::string& weightClass) {
  if (weightClass == "Lightweight") return s.Your_Customize_Fighter_LW;
  if (weightClass == "Middleweight") return s.Your_Customize_Fighter_MW;
  if (weightClass == "Heavyweight") return s.Your_Customize_Fighter_HW;
  return false;
}

// A pool entry of a named template; a missing one is logged and still keeps the name.
CareerPoolFighter PoolFighterNamed(const std::string& name) {
  CareerPoolFighter f;
  f.Name = name;
  f.tpl = fighter_templates::LoadNamed("Fighters", name);
  if (f.tpl) {
    if (auto s = fighter_templates::ReadRootComponent<FighterStats>(*f.tpl)) {
      f.Name = s->Name.empty() ? name : s->Name;
      f.total = TruncatedTotal(*s);
    }
  }
  return f;
}

void SetColour(eng::GameObject* o, const eng::Color& c) {
  if (!o) return;
  if (auto* i = o->GetComponent<eng::Image>()) i->color = c;
}

}  // namespace

// The fighter's name is part of each of these entries, so every fighter has its own ladder, stage
// and box count. The strings are the save format: changing one cuts existing careers off from
// their progress.
std::string CareerStageSwiping::StageEntry(const std::string& fighter) {
  return fighter_record::Path(fighter + "Career", "CareerStage");
}
std::string CareerStageSwiping::OpponentEntry(const std::string& fighter, int stage) {
  return fighter_record::Path(fighter + "Career", "Career_Opponent_Stage" + std::to_string(stage));
}
std::string CareerStageSwiping::MaxStagesEntry(const std::string& fighter) {
  return fighter_record::Path(fighter + "Career", "Career_Max_Stages");
}
std::string CareerStageSwiping::BoxEntry(const std::string& fighter) {
  return fighter_record::Path(fighter + "CareerRewards", "CareerBoxStage");
}

std::string CareerStageSwiping::CareerFighter() {
  std::string f = Prefs::GetString(pref::Current_Career_Fighter);
  if (f.empty()) f = fighter_record::kMyLightweight;
  return f;
}

void CareerStageSwiping::Start() { Load_On_Start(); }

// Without an entry the counter keeps its value. The upper bound itself is allowed: it stands for a
// ladder with all stages won, one past the last stage index.
void CareerStageSwiping::ReadStage() {
  const std::string entry = StageEntry(fighter_);
  // A stored stage outside the ladder (a damaged or foreign file) is held to it.
  if (SaveFiles::Exists(entry)) CurrentStageCounter = std::clamp(SaveFiles::LoadInt(entry), 0, kPages * kStagesPerPage);
}

void CareerStageSwiping::Load_On_Start() {
  for (auto* pool : {&ALL_Fighters, &ALL_Generic_Fighters, &All_Real_Guys, &All_Real_Guys_Sorted, &All_Legendary_Guys,
                     &All_Legendary_Guys_Sorted}) {
    pool->clear();
  }
  CurrentStageCounter = PageCounter_Index = My_Current_Page = CurrentBtnInt = MaxStages = AvaibleBoxes = 0;
  LoadMaxStages = 0;
  TotalPages = kPages;
  fighter_ = CareerFighter();
  if (!SaveFiles::Exists(OpponentEntry(fighter_, 0))) {
    First_Time_Career(fighter_);
    return;
  }
  MaxStages = kPages * kStagesPerPage;
  ReadStage();
  CheckCurrentStage();
  ActivateCurrentBtn();
  const std::string max = MaxStagesEntry(fighter_);
  if (SaveFiles::Exists(max)) LoadMaxStages = SaveFiles::LoadInt(max);
  Complete_LightWeightCareer.clear();
  // A shorter stored ladder is lengthened, keeping its opponents: if 130 stages were stored and
  // MaxStages were 150, 20 are missing and 130 is the old length. Without a stored length, old is
  // 0 and all stages count as missing.
  if (LoadMaxStages < MaxStages) {
    const int old = std::max(LoadMaxStages, 0);
    ExpandCareer(fighter_, MaxStages - old, old);
  }
}

void CareerStageSwiping::RefreshCareer() { First_Time_Career(Prefs::GetString(pref::Current_Career_Fighter)); }

// Sorts the fighter templates into pools, orders them, lays out the ladder and saves it over a
// stored one. The stage reached is kept, because it is only written when there is none.
void CareerStageSwiping::First_Time_Career(std::string fighter) {
  if (fighter.empty()) {
    fighter = fighter_record::kMyLightweight;
    Prefs::SetString(pref::Current_Career_Fighter, fighter);
  }
  fighter_ = fighter;
  for (auto* pool : {&ALL_Fighters, &ALL_Generic_Fighters, &All_Real_Guys, &All_Real_Guys_Sorted, &All_Legendary_Guys,
                     &All_Legendary_Guys_Sorted, &Complete_LightWeightCareer}) {
    pool->clear();
  }

  std::string weightClass, ownName;
  if (const eng::Template* own = fighter_templates::LoadNamed("Fighters", fighter)) {
    if (auto c = fighter_templates::ReadRootComponent<FighterStats>(*own)) {
      c->Weight_Classes();
      weightClass = c->WeightClassString;
      ownName = c->Name;
    }
  }
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    auto s = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    if (!s) continue;
    s->Weight_Classes();
    const CareerPoolFighter entry{tpl, s->Name, TruncatedTotal(*s)};
    ALL_Fighters.push_back(entry);
    if (s->Not_In_Career || s->Name == ownName) continue;
    if (s->WeightClassString == weightClass && !OwnFlagOfClass(*s, weightClass)) {
      (s->Avaible_Store ? All_Real_Guys : ALL_Generic_Fighters).push_back(entry);
    }
    // Only lightweight careers go on to the middleweight store fighters.
    if (weightClass == "Lightweight" && s->WeightClassString == "Middleweight" && s->Avaible_Store &&
        !s->Your_Customize_Fighter_LW) {
      All_Legendary_Guys.push_back(entry);
    }
  }

  const std::string stage = StageEntry(fighter_);
  if (SaveFiles::Exists(stage)) {
    ReadStage();
  } else {
    SaveFiles::Save(stage, 0);
  }
  MaxStages = TotalPages * kStagesPerPage;
  CheckCurrentStage();
  ActivateCurrentBtn();

  // The scan left out the Name found in the own template; this looks for the requested name
  // itself. If found, it is removed, and the dummy of each weight class switched on is added in
  // exchange.
  const auto own = std::remove_if(All_Real_Guys.begin(), All_Real_Guys.end(),
                                  [&](const CareerPoolFighter& f) { return f.Name == fighter; });
  if (own != All_Real_Guys.end()) {
    All_Real_Guys.erase(own, All_Real_Guys.end());
    if (LightWeightBool) All_Real_Guys.push_back(PoolFighterNamed(DummyFighter_LW));
    if (MiddleWeightBool) All_Real_Guys.push_back(PoolFighterNamed(DummyFighter_MW));
    if (HeavyWeightBool) All_Real_Guys.push_back(PoolFighterNamed(DummyFighter_HW));
  }
  // Each sort empties the pool it is given and leaves the result in the matching sorted list,
  // which is what BuildLadder reads. The generics are only shuffled, not ordered by total.
  SortFunction(All_Real_Guys);
  SortFunctionLegendary(All_Legendary_Guys);
  RandomizeGenerics();
  BuildLadder();
  eng::Log::Info(std::to_string(MaxStages));
  SaveLadder();
}

// Lays out the ladder so that the index is the stage. Below stage 100 - n every fifth place is a
// store fighter and the others are generics; from there to 129 store fighters follow one another;
// from 130 on come the legendaries. With n = 10 these are stages 0 to 89, 90 to 129 and 130
// onwards.
void CareerStageSwiping::BuildLadder() {
  Complete_LightWeightCareer.clear();
  const int n = static_cast<int>(All_Real_Guys_Sorted.size());
  // a / 5 is how many fifth places are left over after one full pass through the store fighters.
  // With n = 10, a is 40 and the stages below 90 have 18 such places, 8 more than n. The cursor
  // therefore starts at 10 - 8 = 2 and runs to 9, and the full pass from 0 to 9 then ends just
  // where the unbroken run of store fighters begins.
  const int a = 100 - 6 * n;
  AddCounter = 0;
  // Fewer store fighters than the ladder was laid out for would start the cursor below 0.
  PreInt_RealGuys = a < 5 ? 0 : std::max(0, n - a / 5);
  auto& ladder = Complete_LightWeightCareer;
  for (int j = 0; j <= MaxStages; ++j) {
    if (j < 100 - n) {
      const int g = static_cast<int>(ALL_Generic_Fighters.size());
      // The generics are dealt from a shuffled list and shuffled again after g - 1 of them, which
      // also keeps the index in range. With g = 12, indexes 0 to 10 are dealt before the next
      // shuffle; with g = 1, the one generic is used each time.
      if (g > 0 && AddCounter >= g - 1) {
        RandomizeGenerics();
        AddCounter = 0;
      }
      if ((j + 1) % 5 == 0) {
        if (n == 0) continue;
        if (PreInt_RealGuys >= n) PreInt_RealGuys = 0;
        ladder.push_back(All_Real_Guys_Sorted[PreInt_RealGuys++]);
      } else if (g > 0) {
        ladder.push_back(ALL_Generic_Fighters[AddCounter++]);
      }
    } else if (j <= kLastNamedStage && n > 0) {
      if (Add_Real_Guys >= n) Add_Real_Guys = 0;
      ladder.push_back(All_Real_Guys_Sorted[Add_Real_Guys++]);
    }
  }
  const std::vector<CareerPoolFighter>& cycle = n > 0 ? All_Real_Guys_Sorted : ALL_Generic_Fighters;
  // An empty pool leaves places open; the legendary stages start at their own index.
  if (static_cast<int>(ladder.size()) < kFirstLegendaryStage && MaxStages >= kFirstLegendaryStage) {
    // FillMissingStages stops at MaxStages, so that is lowered to 130 for this call and then put
    // back. Otherwise the fill would also take the places of the legendaries.
    const int before = MaxStages;
    MaxStages = kFirstLegendaryStage;
    FillMissingStages(cycle);
    MaxStages = before;
  }
  if (MaxStages >= kFirstLegendaryStage + 1) {
    for (int i = kFirstLegendaryStage; i < MaxStages; ++i) {
      const int k = i - kFirstLegendaryStage;
      if (k >= static_cast<int>(All_Legendary_Guys_Sorted.size())) continue;
      ladder.push_back(All_Legendary_Guys_Sorted[k]);
      eng::Log::Info("Leg fighter " + All_Legendary_Guys_Sorted[k].Name + " " + std::to_string(k));
    }
  }
  // Every stage the ladder lets the player start needs its opponent: a short ladder goes on with
  // the class's store fighters and ends with the final opponent.
  if (static_cast<int>(ladder.size()) < MaxStages) {
    // The ladder is below MaxStages here, so the fill adds at least one entry and back() is valid.
    // The final opponent replaces the last entry, leaving the length at MaxStages; a ladder that
    // was already long enough keeps its last entry.
    FillMissingStages(cycle);
    ladder.back() = PoolFighterNamed(END_Career_Fight_LW);
  }
}

// Appends from source in rounds until the ladder has MaxStages entries; with an empty source each
// place gets the final opponent. source must not be the ladder itself, because push_back can move
// its storage.
void CareerStageSwiping::FillMissingStages(const std::vector<CareerPoolFighter>& source) {
  auto& ladder = Complete_LightWeightCareer;
  const int n = static_cast<int>(source.size());
  while (static_cast<int>(ladder.size()) < MaxStages) {
    if (n == 0) {
      ladder.push_back(PoolFighterNamed(END_Career_Fight_LW));
      continue;
    }
    // The cursor may come from a list of another length, so it is checked before each use.
    if (Add_Real_Guys >= n || Add_Real_Guys < 0) Add_Real_Guys = 0;
    ladder.push_back(source[Add_Real_Guys++]);
  }
}

// Only names are stored, one per stage index; templates and totals are not. The stored length is
// MaxStages, the value Load_On_Start compares to decide whether to expand.
void CareerStageSwiping::SaveLadder() {
  const std::string f = fighter_;
  const auto& ladder = Complete_LightWeightCareer;
  const int max = MaxStages;
  SaveFiles::Batch([&] {
    for (size_t i = 0; i < ladder.size(); ++i) SaveFiles::Save(OpponentEntry(f, static_cast<int>(i)), ladder[i].Name);
    SaveFiles::Save(MaxStagesEntry(f), max);
  });
}

void CareerStageSwiping::ExpandCareer(const std::string& fighter, int missing, int oldLength) {
  fighter_ = fighter;
  std::vector<CareerPoolFighter> real;
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    auto s = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    if (!s) continue;
    s->Weight_Classes();
    if (s->WeightClassString == "Lightweight" && s->Avaible_Store && !s->Your_Customize_Fighter_LW && !s->Not_In_Career) {
      real.push_back({tpl, s->Name, TruncatedTotal(*s)});
    }
  }
  ReadStage();
  MaxStages = TotalPages * kStagesPerPage;
  CheckCurrentStage();
  ActivateCurrentBtn();

  const auto own = std::remove_if(real.begin(), real.end(), [&](const CareerPoolFighter& f) { return f.Name == fighter; });
  if (own != real.end()) {
    real.erase(own, real.end());
    real.push_back(PoolFighterNamed(DummyFighter_LW));
  }
  // This fills All_Real_Guys_Sorted, so n below is only right when taken after it.
  SortFunction(real);
  const auto& sorted = All_Real_Guys_Sorted;
  const int n = static_cast<int>(sorted.size());
  int cursor = 0;
  auto next = [&]() {
    if (n == 0) return PoolFighterNamed(END_Career_Fight_LW);
    if (cursor >= n) cursor = 0;
    return sorted[cursor++];
  };

  Complete_LightWeightCareer.clear();
  oldLength = std::clamp(oldLength, 0, MaxStages);
  for (int i = 0; i < oldLength; ++i) {
    const std::string entry = OpponentEntry(fighter, i);
    CareerPoolFighter stored;
    if (SaveFiles::Exists(entry)) {
      stored.Name = SaveFiles::LoadString(entry);
    } else {
      stored = next();  // a hole in the stored list would leave that stage without an opponent
    }
    Complete_LightWeightCareer.push_back(stored);
  }
  // Holes filled above have moved the cursor; from 0 the appended stages start at the front of the
  // sorted list.
  cursor = 0;
  for (int i = 0; i < missing; ++i) Complete_LightWeightCareer.push_back(next());
  // One out, one in: with 130 old and 20 missing entries the length stays 150 and index 149 gets
  // the final opponent.
  if (!Complete_LightWeightCareer.empty()) Complete_LightWeightCareer.pop_back();
  Complete_LightWeightCareer.push_back(PoolFighterNamed(END_Career_Fight_LW));
  SaveLadder();
}

// Orders by total as CompareTo ranks it. Totals of 70, 50 and 70 leave one key for 50 and one for
// 70, and the second loop then takes the fighters of each total in pool order. Without unique,
// each of the two fighters with 70 would be added twice.
void CareerStageSwiping::SortFunction(std::vector<CareerPoolFighter>& pool) {
  All_Real_Guys_Sorted.clear();
  std::vector<LeagueSorting> keys;
  for (const CareerPoolFighter& f : pool) keys.emplace_back(f.total);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const LeagueSorting& x, const LeagueSorting& y) { return x.CompareTo(&y) < 0; });
  keys.erase(std::unique(keys.begin(), keys.end(),
                         [](const LeagueSorting& x, const LeagueSorting& y) { return x.CompareTo(&y) == 0; }),
             keys.end());
  for (const LeagueSorting& k : keys) {
    for (const CareerPoolFighter& f : pool) {
      if (f.total == k.totalstrength) All_Real_Guys_Sorted.push_back(f);
    }
  }
  pool.clear();
}

// SortFunction has one fixed target and clears it first, so the sorted store fighters are moved
// aside and brought back afterwards.
void CareerStageSwiping::SortFunctionLegendary(std::vector<CareerPoolFighter>& pool) {
  // The same order into the legendary target.
  std::vector<CareerPoolFighter> real = std::move(All_Real_Guys_Sorted);
  SortFunction(pool);
  All_Legendary_Guys_Sorted = std::move(All_Real_Guys_Sorted);
  All_Real_Guys_Sorted = std::move(real);
}

// Swaps each place with a random one from i onwards, which gives an even shuffle. Range must leave
// out its upper bound, or j could equal count and index past the end.
void CareerStageSwiping::RandomizeGenerics() {
  const int count = static_cast<int>(ALL_Generic_Fighters.size());
  for (int i = 0; i < count; ++i) {
    const int j = eng::Random::Range(i, count);
    std::swap(ALL_Generic_Fighters[i], ALL_Generic_Fighters[j]);
  }
}

// ---------------------------------------------------------------------------------------------
// Page display

void CareerStageSwiping::ShowArrow(eng::GameObject* arrow, bool on) {
  if (arrow) arrow->SetActive(on);
}

void CareerStageSwiping::ShowLabel(int number) {
  if (CareerStage_Text) CareerStage_Text->text = std::to_string(number) + "/" + std::to_string(TotalPages);
}

// Takes the page of the next stage to fight. With the whole ladder won, page is kPages:
// My_Current_Page keeps that value while the shown page is held to kPages - 1, and being below
// My_Current_Page it is drawn as completed.
void CareerStageSwiping::CheckCurrentStage() {
  const int page = CurrentStageCounter / kStagesPerPage;
  PageCounter_Index = My_Current_Page = page;
  ShowArrow(SwipeLeft_GO, page != 0);
  ShowArrow(SwipeRight_GO, !(page + 1 >= MaxStages || page + 1 >= TotalPages));
  if (page > kPages - 1) {
    PageCounter_Index = kPages - 1;
    ShowLabel(kPages);
  } else {
    ShowLabel(page + 1);
  }
  Calc_Classes();
}

// One class picture serves two pages: pages 0 and 1 use entry 0, pages 2 and 3 entry 1. Pages
// beyond the list use the last entry.
void CareerStageSwiping::Calc_Classes() {
  for (eng::GameObject* o : Career_Classes) {
    if (o) o->SetActive(false);
  }
  if (Career_Classes.empty()) return;
  const size_t k = std::min(static_cast<size_t>(std::max(PageCounter_Index, 0) / 2), Career_Classes.size() - 1);
  if (Career_Classes[k]) Career_Classes[k]->SetActive(true);
}

void CareerStageSwiping::LockButton(int i) {
  eng::GameObject* b = i < static_cast<int>(ALL_Stage_Btns_LightWeight.size()) ? ALL_Stage_Btns_LightWeight[i] : nullptr;
  SetColour(b, kLocked);
  eng::Enable(eng::On<eng::Button>(b), false);
  eng::Enable(eng::On<eng::Animator>(b), false);
}

void CareerStageSwiping::OpenButton(int i, bool animated, bool star) {
  eng::GameObject* b = i < static_cast<int>(ALL_Stage_Btns_LightWeight.size()) ? ALL_Stage_Btns_LightWeight[i] : nullptr;
  SetColour(b, kOpen);
  eng::Enable(eng::On<eng::Button>(b), true);
  eng::Enable(eng::On<eng::Animator>(b), animated);
  if (i < static_cast<int>(Stars_List.size()) && Stars_List[i]) Stars_List[i]->SetActive(star);
}

// A null picture changes the colour only; ActivateCurrentBtn uses that on the last page, where the
// gold picture follows.
void CareerStageSwiping::SetBox(const eng::Sprite* picture, bool open) {
  SetColour(BoxGO, open ? kOpen : kLocked);
  if (!BoxGO || !picture) return;
  if (auto* i = BoxGO->GetComponent<eng::Image>()) i->sprite = picture;
}

// Starts from everything locked and then opens what the stage allows. Two full pages plus 3 gives
// page 2 with button 3 animated and buttons 0 to 2 starred; pages before it are fully starred,
// pages after it stay locked. The box check comes last because a waiting box overrides buttons,
// arrows and label.
void CareerStageSwiping::ActivateCurrentBtn() {
  for (int i = 0; i < kStagesPerPage; ++i) {
    LockButton(i);
    if (i < static_cast<int>(Stars_List.size()) && Stars_List[i]) Stars_List[i]->SetActive(false);
  }
  const bool lastPage = PageCounter_Index == kPages - 1;
  if (PageCounter_Index == My_Current_Page) {
    CurrentBtnInt = CurrentStageCounter - kStagesPerPage * PageCounter_Index;
    if (CurrentBtnInt >= 0 && CurrentBtnInt < kStagesPerPage) OpenButton(CurrentBtnInt, true, false);
    for (int i = 0; i < std::min(CurrentBtnInt, kStagesPerPage); ++i) OpenButton(i, false, true);
  }
  if (PageCounter_Index < My_Current_Page) {
    for (int i = 0; i < kStagesPerPage; ++i) OpenButton(i, false, true);
    SetBox(lastPage ? nullptr : BrokenBoxImage, true);
  } else {
    SetBox(lastPage ? nullptr : BoxImage, false);
  }
  if (lastPage) SetBox(Prefs::GetInt(GoldBoxKey(fighter_)) == 1 ? BrokenBoxImage_GOLD : BoxImage_GOLD,
                       PageCounter_Index < My_Current_Page);
  Calc_If_Box();
}

// Compares completed pages with the boxes taken so far: three completed and two taken leaves a box
// waiting. The first call for a fighter only stores 0 and offers none.
void CareerStageSwiping::Calc_If_Box() {
  AvaibleBoxes = CurrentStageCounter / kStagesPerPage;
  const std::string entry = BoxEntry(fighter_);
  if (!SaveFiles::Exists(entry)) {
    SaveFiles::Save(entry, 0);
    return;
  }
  if (SaveFiles::LoadInt(entry) >= AvaibleBoxes) return;
  eng::Enable(eng::On<eng::Animator>(BoxGO), true);
  eng::Enable(eng::On<eng::Button>(BoxGO), true);
  SetColour(BoxGO, kOpen);
  // While a box waits, the stage buttons stay locked and the view goes back to the current page.
  // Both swipes end in ActivateCurrentBtn, so paging away is undone as well until the box is
  // opened.
  for (int i = 0; i < kStagesPerPage; ++i) LockButton(i);

  int page = CurrentStageCounter / kStagesPerPage;
  ShowArrow(SwipeLeft_GO, page != 0);
  ShowArrow(SwipeRight_GO, true);
  page = std::min(page, TotalPages);
  PageCounter_Index = My_Current_Page = page;
  if (page + 1 >= TotalPages || page + 1 >= MaxStages) ShowArrow(SwipeRight_GO, false);
  // The completed pages, not the page number.
  ShowLabel(page);
  Calc_Classes();
}

void CareerStageSwiping::SwipeStageLeft() {
  PageCounter_Index = std::max(PageCounter_Index - 1, 0);
  ShowArrow(SwipeRight_GO, true);
  ShowArrow(SwipeLeft_GO, PageCounter_Index != 0);
  ShowLabel(PageCounter_Index + 1);
  Calc_Classes();
  ActivateCurrentBtn();
}

void CareerStageSwiping::SwipeStageRight() {
  ShowArrow(SwipeLeft_GO, true);
  const int last = MaxStages / kStagesPerPage - 1;
  PageCounter_Index = std::min(PageCounter_Index + 1, last);
  if (PageCounter_Index + 1 >= last + 1) ShowArrow(SwipeRight_GO, false);
  PageCounter_Index = std::min(PageCounter_Index, TotalPages - 1);
  ShowLabel(PageCounter_Index + 1);
  Calc_Classes();
  ActivateCurrentBtn();
}

// ---------------------------------------------------------------------------------------------
// Fights and boxes

void CareerStageSwiping::StartFight(int button) {
  if (button < 0 || button >= kStagesPerPage) {
    eng::Log::Warning("Career: no stage button " + std::to_string(button));
    return;
  }
  game_mode::Write(game_mode::kCareer);
  const int stage = button + kStagesPerPage * PageCounter_Index;
  Prefs::SetInt(pref::My_Selected_Opponent_Career_Stage, stage);
  Prefs::SetInt(pref::Current_Career_Opponent_Int, stage);
  ReadStage();
  // The switcher on the loading screen is preferred, then one on this object; with neither, the
  // choice is stored but no level is loaded. The last button of a page goes to CareerPress instead
  // of CareerShow.
  LoadLevel* switcher = LoadingScreenGO ? LoadingScreenGO->GetComponent<LoadLevel>() : nullptr;
  if (!switcher) switcher = GetComponent<LoadLevel>();
  if (switcher) switcher->LoadLevelFunc(button == kStagesPerPage - 1 ? "CareerPress" : "CareerShow");
}

// Counts the selected stage as won. Without an entry, 1 is saved, as if stage 0 were won;
// otherwise the stage only moves on when the selected one is the current one, so replaying an
// earlier stage gains nothing.
void CareerStageSwiping::SimulateFight() {
  const std::string entry = StageEntry(CareerFighter());
  if (!SaveFiles::Exists(entry)) {
    SaveFiles::Save(entry, 1);
  } else if (const int stage = SaveFiles::LoadInt(entry);
             stage == Prefs::GetInt(pref::My_Selected_Opponent_Career_Stage)) {
    SaveFiles::Save(entry, stage + 1);
  }
  Load_On_Start();
}

// Saves the number of completed pages as taken, so one press settles every box still waiting. This
// happens before the routine waits, so a redraw in between no longer offers the box.
void CareerStageSwiping::PressOnBox() {
  AvaibleBoxes = CurrentStageCounter / kStagesPerPage;
  SaveFiles::Save(BoxEntry(fighter_), AvaibleBoxes);
  eng::Enable(eng::On<eng::Animator>(BoxGO), false);
  eng::Enable(eng::On<eng::Button>(BoxGO), false);
  SetColour(BoxGO, kLocked);
  StartRoutine("OpenBox", OpenBox());
}

eng::Routine CareerStageSwiping::OpenBox() {
  if (BlockingLayer) BlockingLayer->SetActive(true);
  // Calc_If_Box leaves My_Current_Page at kPages when all pages are won, which makes this the gold
  // box. Its preference is set before the redraw below, which picks the gold picture by it.
  const bool gold = My_Current_Page == kPages;
  if (gold) Prefs::SetInt(GoldBoxKey(fighter_), 1);
  if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
  if (BoxGO) {
    if (auto* i = BoxGO->GetComponent<eng::Image>()) i->sprite = gold ? BrokenBoxImage_GOLD : BrokenBoxImage;
  }
  co_await eng::Wait::Seconds(0.5f);
  if (BlockingLayer) BlockingLayer->SetActive(false);
  if (unboxing_script) unboxing_script->BlizzardFunc();
  // The page is worked out afresh first, since Calc_If_Box may have left the shown page one past
  // the last; the redraw then lifts the lock the waiting box had put on the stages.
  CheckCurrentStage();
  ActivateCurrentBtn();
}

MMA_REGISTER_COMPONENT(CareerStageSwiping) {
  b.Field("LightWeightBool", &CareerStageSwiping::LightWeightBool)
      .Field("MiddleWeightBool", &CareerStageSwiping::MiddleWeightBool)
      .Field("HeavyWeightBool", &CareerStageSwiping::HeavyWeightBool)
      .Field("CareerStage_Text", &CareerStageSwiping::CareerStage_Text)
      .Field("Career_Classes", &CareerStageSwiping::Career_Classes)
      .Field("ALL_Stage_Btns_LightWeight", &CareerStageSwiping::ALL_Stage_Btns_LightWeight)
      .Field("Stars_List", &CareerStageSwiping::Stars_List)
      .Field("DummyFighter_LW", &CareerStageSwiping::DummyFighter_LW)
      .Field("DummyFighter_MW", &CareerStageSwiping::DummyFighter_MW)
      .Field("DummyFighter_HW", &CareerStageSwiping::DummyFighter_HW)
      .Field("END_Career_Fight_LW", &CareerStageSwiping::END_Career_Fight_LW)
      .Field("LoadingScreenGO", &CareerStageSwiping::LoadingScreenGO)
      .Field("BoxGO", &CareerStageSwiping::BoxGO)
      .Field("BoxImage", &CareerStageSwiping::BoxImage)
      .Field("BrokenBoxImage", &CareerStageSwiping::BrokenBoxImage)
      .Field("BoxImage_GOLD", &CareerStageSwiping::BoxImage_GOLD)
      .Field("BrokenBoxImage_GOLD", &CareerStageSwiping::BrokenBoxImage_GOLD)
      .Field("BlockingLayer", &CareerStageSwiping::BlockingLayer)
      .Field("unboxing_script", &CareerStageSwiping::unboxing_script)
      .Field("SwipeLeft_GO", &CareerStageSwiping::SwipeLeft_GO)
      .Field("SwipeRight_GO", &CareerStageSwiping::SwipeRight_GO);
  b.Method("Load_On_Start", &CareerStageSwiping::Load_On_Start)
      .Method("RefreshCareer", &CareerStageSwiping::RefreshCareer)
      .Method("StartFight", &CareerStageSwiping::StartFight)
      .Method("SwipeStageLeft", &CareerStageSwiping::SwipeStageLeft)
      .Method("SwipeStageRight", &CareerStageSwiping::SwipeStageRight)
      .Method("PressOnBox", &CareerStageSwiping::PressOnBox);
#ifdef MMA_DEV_CONTROLS
  // A development shortcut through the ladder, like the fight's development keys.
  b.Method("SimulateFight", &CareerStageSwiping::SimulateFight);
#endif
}
