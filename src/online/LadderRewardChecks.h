#pragma once
// The ladder rewards of the lobby: the automatic checks after the lobby login (CheckTime, called
// by the login), the two check buttons, the reward tiles per period panel and the claims, after
// which the progress restore brings the credited rewards into the local stores.
//
// - The bookkeeping compares whole UTC dates: the day, the UTC week that ends Sunday 00:00 (as the
//   countdown) and the month, each checked at most once per period, at the first login that finds
//   the period already recorded.
// - Reward ids are kept per ladder family and period, without repeats, and cleared after a claim;
//   a repeated check replaces its tiles. A claim holds only ids that a check of this device returned.
// - An unknown reward kind, an amount out of range or a missing equipment icon skips that reward
//   with a log line; the other tiles are built.
// - A claim first uploads pending progress and does not run when that upload fails, so the restore
//   after it overwrites nothing that never reached the server. Its transport error is reported and
//   nothing is restored.
#include <cstdint>
#include <string>
#include <vector>

#include "online/ServerRecords.h"
#include "platform/Component.h"

class LogPanel;
class UploadDB;
namespace eng {
class RectTransform;
}

class LadderRewardChecks : public eng::Component {
  MMA_COMPONENT(LadderRewardChecks)

  std::vector<online::Rewards> RewardsListDaily, RewardsListWeekly, RewardsListMonthly, RewardsListAll;
  std::vector<online::CLASH_Rewards> CLASHRewardsListDaily, CLASHRewardsListWeekly, CLASHRewardsListAll;

  // Per side: the background, the daily, weekly and monthly panels, their template holders and grids.
  eng::GameObject* rewardPanelBG = nullptr;
  std::vector<eng::GameObject*> rewardPanels, rewardType;
  eng::RectTransform* rewardGridDaily = nullptr;
  eng::RectTransform* rewardGridWeekly = nullptr;
  eng::RectTransform* rewardGridMonthly = nullptr;
  eng::GameObject* CLASHrewardPanelBG = nullptr;
  std::vector<eng::GameObject*> CLASHrewardPanels, CLASHrewardType;
  eng::RectTransform* CLASHrewardGridDaily = nullptr;
  eng::RectTransform* CLASHrewardGridWeekly = nullptr;
  eng::RectTransform* CLASHrewardGridMonthly = nullptr;
  std::vector<eng::GameObject*> allCreatedRewards;
  UploadDB* udb = nullptr;
  LogPanel* logPanel = nullptr;

  void Start() override;
  void CheckTime();
  void CheckForRewards();
  void CLASH_CheckForRewards();
  void ClaimRewards(const std::string& type);
  void CLASH_ClaimRewards(const std::string& type);

  // The ids a claim of that side and period would send ("12,13,").
  std::string ClaimIds(bool legends, int period) const;

  static constexpr int kPeriods = 3;

 private:
  struct Side {
    eng::GameObject* background = nullptr;
    std::vector<eng::GameObject*>* panels = nullptr;
    std::vector<eng::GameObject*>* holders = nullptr;
    eng::RectTransform* grids[kPeriods] = {};
  };
  Side SideOf(bool legends);
  bool NeedsAccount();
  eng::Routine Check(bool legends, std::string type);
  eng::Routine Claim(bool legends, std::string type);
  void ClearPeriod(bool legends, int period);
  bool BuildTile(bool legends, int period, const online::Rewards& r, int columns);
  void Tell(const std::string& message, bool closeable);

  std::vector<std::int32_t> ids_[2][kPeriods];
  std::vector<eng::GameObject*> tiles_[2][kPeriods];
  float gridHeight_[2][kPeriods] = {};
};
