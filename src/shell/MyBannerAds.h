#pragma once
// Rewarded ads for a fixed reward: 10 gold, 5 boosts, one fight energy or one training ticket, one
// button operation each, plus a double-reward ad that credits nothing itself. The ad is fetched
// from the ads service (platform/AdsService.h), held, shown on the next press, and replaced 0.1 s
// after a credited reward. A reward is added to the value stored when it is credited, so a change
// made while the ad closes is kept; the boost ad leaves the current fighter's boost level alone.
// The banner and interstitial operations of the fight scene do nothing: the game shows neither.
#include <memory>
#include <string>

#include "platform/Component.h"

namespace eng {
struct RewardedAd;
}

class MyBannerAds : public eng::Component {
  MMA_COMPONENT(MyBannerAds)

  eng::GameObject* waitForAdtoLoadPanel = nullptr;
  eng::GameObject* boostAdPanel = nullptr;

  static constexpr int kGold = 10, kBoosts = 5, kMaxEnergyForAd = 9;

  void Awake() override;
  void OnDestroy() override;

  void ShowRewardedAd_Gold();
  void ShowRewardedAd_Boosts();
  void ShowRewardedAd_Energy();
  void ShowRewardedAd_Training();
  void ShowRewardAd_DoubleReward();
  void LoadRewardedAd();
  void LoadRewardedAd_Boost();
  void LoadRewardedAd_Training();
  void LoadRewardedAd_Energy();
  void LoadRewardedAd_Forced(std::string type);

  void HideBanner() {}
  void ShowInterstitialAd() {}
  void ShowFullScreenVideo2() {}

  eng::Routine GetAllAdsDelay(float waitTime, std::string type);
  eng::Routine GetRewardDelayGOLD();
  eng::Routine GetRewardDelayBOOST();
  eng::Routine GetRewardDelayENERGY();
  eng::Routine GetRewardDelayTRAINING();

  bool holdsAd() const { return rewardedAd_ != nullptr; }

 private:
  enum class Kind { Gold, Boost, Energy, Training, Double };
  enum class Then { Nothing, ShowEnergy, PressAgain };
  void Press(Kind kind, const char* onDemandType);
  void Fetch(const std::string& unit, Then then, std::string type);
  void Fetched(std::shared_ptr<eng::RewardedAd> ad, const std::string& error, Then then, const std::string& type);
  void ShowHeld(Kind kind);
  void Earned(Kind kind, int amount);
  void RefreshCounter(const char* const (&names)[2], const char* redraw);
  void SetWaitPanel(bool on);

  std::shared_ptr<eng::RewardedAd> rewardedAd_;
  std::shared_ptr<char> alive_;  // answers that arrive after the component is gone find it expired
};
