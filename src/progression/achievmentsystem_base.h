#pragma once
// The missions list: one row per category (quick fight, tournament, challenges, online) with the
// done count, the category's current mission and its rewards, and a progress bar. Opening it
// stores each category's done count, which the results board reads to know what is left to check.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/Achievement.h"

enum class SortingType : int { alle, unlocked, done };

class achievmentsystem_base : public eng::Component {
  MMA_COMPONENT(achievmentsystem_base)

  std::string achievmentPrefab = "UI/MissionRow";
  eng::GameObject* list = nullptr;
  std::vector<Achievement> achievments;
  bool debugout = true;
  std::vector<eng::GameObject*> QuickFightList;
  std::vector<eng::GameObject*> TournamentList;
  std::vector<eng::GameObject*> ChallangeList;
  std::vector<eng::GameObject*> MultiplayerList;
  eng::GameObject* ScrollbarGO = nullptr;
  std::vector<eng::GameObject*> MissionList;

  // A mission's completion flag counts as done at 1 (a plain mission, or the first of several
  // fights) and at 999 (several fights, all of them).
  static bool Done(const std::string& missionObjectName);

  void Start() override;
#ifndef NDEBUG
  void Update() override;  // developer keys
#endif
  void xsort(int x);
  void ScrollBarRefresh();
  void unlock(const std::string& name);
  void createAll();
  void createArchievment(Achievement& entry, int index);

 private:
  void LoadMissions();
  void MakeEntry(const std::vector<eng::GameObject*>& missions, const char* name, int id, AchievmentType type,
                 int colorid, const char* doneKey, const char* doneText);
  int rowsBuilt_ = 0;
};
