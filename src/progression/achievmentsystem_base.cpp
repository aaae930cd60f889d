/*
 * Builds the missions list when the component starts. Mission templates are instantiated as
 * inactive children, sorted into category lists, and counted against their completion files. Each
 * category then becomes one entry in achievments, and each entry gets a row object that it
 * remembers in ui_this. The filter and unlock methods work on those entries afterwards, so they
 * have nothing to act on before Start has run.
 */
#include "progression/achievmentsystem_base.h"

#include "fighters/FighterRecord.h"
#include "fighters/GameKeys.h"
#include "match/MissionPrefab.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Scrollbar.h"
#include "platform/World.h"
#include "progression/achievment_select.h"

namespace pref = mma::keys::pref;
namespace save = mma::keys::save;

// A mission without a file is not done, and neither is one whose flag holds another value such as
// 0 or 2.
bool achievmentsystem_base::Done(const std::string& missionObjectName) {
  const std::string record = fighter_record::Path(save::MissionName, missionObjectName);
  if (!eng::SaveFiles::Exists(record)) return false;
  const int flag = eng::SaveFiles::LoadInt(record);
  return flag == 1 || flag == 999;
}

void achievmentsystem_base::LoadMissions() {
  eng::World& world = gameObject()->world();
  for (const eng::Template* tpl : eng::Resources::LoadAll("Missions")) {
    eng::GameObject* mission = world.Instantiate(*tpl, gameObject());
    mission->name = tpl->name();  // the completion flag is named after the template
    mission->SetActive(false);
    MissionList.push_back(mission);
  }
  // Sorting runs over the whole MissionList, so missions placed there through the registered field
  // are sorted along with the loaded ones. The order within a category follows this list and
  // decides which mission MakeEntry presents as current.
  for (eng::GameObject* o : MissionList) {
    auto* m = o->GetComponent<MissionPrefab>();
    if (!m) continue;
    // CatergoryString is read only after this call, so the two lines must keep their order.
    m->CatetegoryFunc();
    const std::string& c = m->CatergoryString;
    // The spelling must match the category strings exactly, "Challanges" included. A mission with
    // another category joins no list and is not counted in any row.
    if (c == "QuickFight") QuickFightList.push_back(o);
    else if (c == "Tournament") TournamentList.push_back(o);
    else if (c == "Challanges") ChallangeList.push_back(o);
    else if (c == "Multiplayer") MultiplayerList.push_back(o);
  }
}

// With 10 missions and 3 done, the entry reads 3 of 10 and shows the mission at index 3, the
// fourth in the list. With all 10 done it shows doneText and dashes for the rewards, and an empty
// category shows "No missions".
void achievmentsystem_base::MakeEntry(const std::vector<eng::GameObject*>& missions, const char* name, int id,
                                      AchievmentType type, int colorid, const char* doneKey, const char* doneText) {
  int n = 0;
  for (eng::GameObject* o : missions) n += Done(o->name) ? 1 : 0;
  // The count is worked out from the completion files and overwrites the stored one, so a stale
  // number is corrected whenever the list starts.
  eng::Prefs::SetInt(doneKey, n);
  const int total = static_cast<int>(missions.size());
  // Missions finish in any order, so the one at the done count may be finished already; past the
  // end of the list the category is complete and shows no reward.
  const MissionPrefab* current =
      n < total ? missions[static_cast<std::size_t>(n)]->GetComponent<MissionPrefab>() : nullptr;
  if (current) {
    achievments.emplace_back(name, id, current->MissionText, n, total, true, std::to_string(current->RewardGold),
                             std::to_string(current->RewardBoost), std::to_string(current->RewardAbiilityPoints),
                             colorid, type);
  } else {
    achievments.emplace_back(name, id, total > 0 ? doneText : "No missions", n, total, true, "-", "-", "-", colorid,
                             type);
  }
}

// Missions must be loaded before the entries are made, because MakeEntry counts the category
// lists. All entries are added before any row is built, so the vector no longer grows while
// references to its elements are in use.
void achievmentsystem_base::Start() {
  LoadMissions();
  MakeEntry(QuickFightList, "Quick Fight", 0, AchievmentType::QuickFight, 1, pref::QuickFightsDone,
            "All quick-fight missions done");
  MakeEntry(TournamentList, "Tournament", 1, AchievmentType::Tournament, 2, pref::TournamentDone,
            "All tournament missions done");
  MakeEntry(ChallangeList, "Challanges", 2, AchievmentType::Challanges, 3, pref::ChallangeDone,
            "All challenge missions done");
  MakeEntry(MultiplayerList, "Multiplayer", 4, AchievmentType::Multiplayer, 5, pref::MultiplayerDone,
            "All online missions done");
  createAll();
  // Rows come first, so ui_this is already set for the entries whose row could be built.
  for (Achievement& a : achievments) a.unlockthis();
}

#ifndef NDEBUG
void achievmentsystem_base::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::A)) createAll();
  if (eng::Input::GetKeyDown(eng::KeyCode::B)) unlock("Test");
}
#endif

// rowsBuilt_ keeps counting across calls, so another call places its rows below the earlier ones.
// ui_this then refers to the newest row of each entry.
void achievmentsystem_base::createAll() {
  for (Achievement& a : achievments) createArchievment(a, rowsBuilt_++);
  if (debugout) eng::Log::Info(std::to_string(achievments.size()) + " Achievments created");
}

void achievmentsystem_base::createArchievment(Achievement& entry, int index) {
  const eng::Template* tpl = eng::Resources::Load(achievmentPrefab);
  // Without the template or the list no row is made and ui_this stays as it was, which is why
  // xsort tests it.
  if (!tpl || !list) return;
  eng::GameObject* row = gameObject()->world().Instantiate(*tpl, list);
  row->name = entry.archievmentName;
  row->transform().localScale = {1, 1, 1};
  // Rows stack downwards from the list's top by their own height.
  if (auto* rect = row->GetComponent<eng::RectTransform>())
    rect->anchoredPosition.y -= static_cast<float>(index) * (rect->sizeDelta.y + 12.0f);
  entry.ui_this = row;
  if (auto* select = row->GetComponent<achievment_select>()) select->set_select(entry);
}

// 0 shows every row, 1 those whose unlocked flag is still false, and 2 those where it is true. Any
// other number returns at once and leaves the rows as they are.
void achievmentsystem_base::xsort(int x) {
  const auto type = static_cast<SortingType>(x);
  for (const Achievement& a : achievments) {
    if (!a.ui_this) continue;
    switch (type) {
      case SortingType::alle: a.ui_this->SetActive(true); break;
      case SortingType::unlocked: a.ui_this->SetActive(!a.unlocked); break;
      case SortingType::done: a.ui_this->SetActive(a.unlocked); break;
      default: return;
    }
  }
}

void achievmentsystem_base::ScrollBarRefresh() {
  if (auto* bar = ScrollbarGO ? ScrollbarGO->GetComponent<eng::Scrollbar>() : nullptr) bar->SetValue(1);
}

// The name is the displayed one, so "Quick Fight" matches and "QuickFight" does not. Every entry
// with that name is unlocked, and an unknown name does nothing.
void achievmentsystem_base::unlock(const std::string& name) {
  for (Achievement& a : achievments)
    if (a.archievmentName == name) a.unlockthis();
}

MMA_REGISTER_COMPONENT(achievmentsystem_base) {
  b.Field("achievmentPrefab", &achievmentsystem_base::achievmentPrefab)
      .Field("list", &achievmentsystem_base::list)
      .Field("debugout", &achievmentsystem_base::debugout)
      .Field("QuickFightList", &achievmentsystem_base::QuickFightList)
      .Field("TournamentList", &achievmentsystem_base::TournamentList)
      .Field("ChallangeList", &achievmentsystem_base::ChallangeList)
      .Field("MultiplayerList", &achievmentsystem_base::MultiplayerList)
      .Field("ScrollbarGO", &achievmentsystem_base::ScrollbarGO)
      .Field("MissionList", &achievmentsystem_base::MissionList);
  b.Method("xsort", &achievmentsystem_base::xsort)
      .Method("ScrollBarRefresh", &achievmentsystem_base::ScrollBarRefresh)
      .Method("unlock", &achievmentsystem_base::unlock);
}
