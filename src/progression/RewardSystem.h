#pragma once
// The daily reward calendar: a row of claim buttons, one per day. One new day becomes claimable
// each calendar day after the last claim, by the date of an online time source (the Date header
// of a GET to the setting OnlineDateTimeUrl); a missed day starts the row again. Claiming records
// the day; what a day pays is its button's other wiring in the scene.
#include <optional>
#include <string>
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "progression/DateText.h"

class RewardSystem : public eng::Component {
  MMA_COMPONENT(RewardSystem)

  static constexpr const char* kFile = mma::keys::FileOf<mma::keys::save::DailyRewardFile2>;

  eng::GameObject* ShowBannerGO = nullptr;
  std::vector<eng::GameObject*> DummyBtnsGOs;
  std::vector<eng::GameObject*> Gold_text;
  std::vector<eng::GameObject*> Claim_RewardButtons;
  int MaxRewardsCount = 7;
  eng::GameObject* UnboxingGO = nullptr;
  bool UseDebugOutput = false;
  std::string OnlineDateTimeUrl;  // from the setting of the same name when left empty
  date_text::Time ActiveDateTime{};
  date_text::Time LastClaimedRewardDateTime{};
  std::string Last_ClaimedRewardDateTimeString = "NoValue";
  int ClaimedRewardsCount = 0;
  bool IsRewardSystemActive = false;

  void Start() override;
  void CheckForAvailableReward();
  void ResetRewards();
  void SaveRSData();
  void LoadRSData();
  void UnlockReward(int day);
  void ClaimReward(int DayNumber);
  void DelayHide(int DayInt);
#ifndef NDEBUG
  void AddOneDay();
#endif

 private:
  eng::Routine Opening();
  eng::Routine FetchOnlineDate();
  eng::Routine HideAfterClaim(int DayInt);
  void Info(const std::string& line) const;
  std::optional<date_text::Time> fetched_;
};
