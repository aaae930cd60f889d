#pragma once
// One category's entry on the missions list: its name, current mission text and rewards, the done
// and total counts and the row that shows it.
#include <string>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

enum class AchievmentType : int { QuickFight, Tournament, Challanges, Special, Multiplayer };

class Achievement {
 public:
  std::string archievmentName;
  int archievmentID = 0;
  std::string archievmentDesc;
  const eng::Sprite* archievmentIcon = nullptr;
  int counts = 0;
  int maxCounts = 0;
  bool unlocked = false;
  std::string gold;
  std::string boost;
  std::string abillitypoints;
  int colorid = 0;
  AchievmentType archievment_Type = AchievmentType::QuickFight;
  eng::GameObject* ui_this = nullptr;
  float procent = 0;

  Achievement(std::string name, int id, std::string desc, int counts, int maxCounts, bool unlocked,
              std::string gold, std::string boost, std::string abillitypoints, int colorid, AchievmentType type);

  // The share done, 0 to 100; an empty category counts as not started.
  static float Percent(int counts, int maxCounts);
  // Recomputes the share and shows it on the row.
  void unlockthis();
  void refresh();
};
