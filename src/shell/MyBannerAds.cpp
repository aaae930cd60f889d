/*
 * Fetches rewarded ads, holds at most one in rewardedAd_ and pays out when the service reports a
 * reward. A press shows the held ad or fetches one, and Fetched stores the arrival and may repeat
 * the press. Earned then starts the payout routine of the pressed kind, Double having none; the
 * routine credits the player, closes the wait panel and has GetAllAdsDelay fetch the next ad. The
 * load and reward callbacks hold a weak copy of alive_, so an answer that arrives after OnDestroy
 * is dropped.
 */
#include "shell/MyBannerAds.h"

#include <utility>

#include "fighters/GameKeys.h"
#include "platform/AdsService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace pref = mma::keys::pref;

namespace {
constexpr const char* kEnergyKey = pref::Multiplayer_FightEnergy;
constexpr const char* kTicketsKey = pref::TrainingTickets;
}  // namespace

// Only the lifetime of this pointer matters, not the character in it. It has to exist before the
// first fetch, because a weak copy of an empty pointer counts as expired and the answer would be
// ignored.
void MyBannerAds::Awake() { alive_ = std::make_shared<char>(0); }

void MyBannerAds::OnDestroy() {
  // Dropped before the ad is destroyed, so a load or reward callback that runs from here on
  // already finds it expired.
  alive_.reset();
  if (rewardedAd_) eng::AdsService::Current().Destroy(*rewardedAd_);
  rewardedAd_.reset();
}

void MyBannerAds::SetWaitPanel(bool on) {
  if (waitForAdtoLoadPanel) waitForAdtoLoadPanel->SetActive(on);
}

void MyBannerAds::ShowRewardedAd_Gold() { Press(Kind::Gold, nullptr); }
void MyBannerAds::ShowRewardedAd_Boosts() { Press(Kind::Boost, "Boost"); }
void MyBannerAds::ShowRewardedAd_Energy() { Press(Kind::Energy, "Energy"); }
void MyBannerAds::ShowRewardedAd_Training() { Press(Kind::Training, "Training"); }
void MyBannerAds::ShowRewardAd_DoubleReward() { Press(Kind::Double, "Double"); }

// A held ad serves whichever kind is pressed, because the kind is bound when the ad is shown, not
// when it is fetched. The type string travels with an on-demand fetch so that the press can be
// repeated on arrival.
void MyBannerAds::Press(Kind kind, const char* onDemandType) {
  if (rewardedAd_) {
    ShowHeld(kind);
    return;
  }
  // Gold only fetches: its ad is shown on the next press.
  if (onDemandType) {
    LoadRewardedAd_Forced(onDemandType);
  } else {
    LoadRewardedAd();
  }
  // Without an ad network nothing will ever arrive, so no panel waits for it.
  if (eng::AdsService::Current().ServesAds()) SetWaitPanel(true);
}

void MyBannerAds::LoadRewardedAd() { Fetch(eng::Settings::Get("RewardedAdUnit"), Then::Nothing, ""); }
void MyBannerAds::LoadRewardedAd_Boost() { LoadRewardedAd(); }
void MyBannerAds::LoadRewardedAd_Training() { LoadRewardedAd(); }
// Unlike the other plain loads, this one shows its ad on arrival, if the service can, and the
// reward is energy.
void MyBannerAds::LoadRewardedAd_Energy() { Fetch(eng::Settings::Get("RewardedAdUnit"), Then::ShowEnergy, ""); }
void MyBannerAds::LoadRewardedAd_Forced(std::string type) {
  Fetch(eng::Settings::Get("RewardedAdUnitOnDemand"), Then::PressAgain, std::move(type));
}

// Gives up a held ad before asking for another, so a failed fetch leaves none held. The type
// matters only with Then::PressAgain.
void MyBannerAds::Fetch(const std::string& unit, Then then, std::string type) {
  eng::AdsService& ads = eng::AdsService::Current();
  if (rewardedAd_) {
    ads.Destroy(*rewardedAd_);
    rewardedAd_.reset();
  }
  eng::Log::Info("Loading the rewarded ad.");
  std::weak_ptr<char> alive = alive_;
  // The follow-up and the type are captured by value, since the answer may come after this call
  // has returned.
  ads.LoadRewarded(unit, [this, alive, then, type](std::shared_ptr<eng::RewardedAd> ad, const std::string& error) {
    if (alive.expired()) return;
    Fetched(std::move(ad), error, then, type);
  });
}

void MyBannerAds::Fetched(std::shared_ptr<eng::RewardedAd> ad, const std::string& error, Then then,
                          const std::string& type) {
  if (!error.empty() || !ad) {
    const std::string line =
        "Rewarded ad failed to load an ad with error : " + (error.empty() ? std::string("no ad") : error);
    // Without an ad network this is how every fetch ends, not a fault.
    if (eng::AdsService::Current().ServesAds()) {
      eng::Log::Error(line);
    } else {
      eng::Log::Info(line);
    }
    return;
  }
  eng::Log::Info("Rewarded ad loaded with response : " + ad->responseInfo);
  // The value counts millionths of the currency unit: 1500000 is logged as an amount of 1.500000.
  // This handler and those below capture nothing, so they do not depend on the component still
  // being there.
  ad->onPaid = [](long long value, const std::string& currency) {
    const std::string amount = std::to_string(static_cast<double>(value) / 1000000.0) + " " + currency;
    eng::Log::Info("Rewarded ad paid " + std::to_string(value) + " " + currency + ".");
    eng::Log::Info("Rewarded ad paid value ready for analytics: " + amount);
    eng::Log::Info("Rewarded ad paid value kept on this machine: " + amount);
  };
  ad->onImpression = [] { eng::Log::Info("Rewarded ad recorded an impression."); };
  ad->onClicked = [] { eng::Log::Info("Rewarded ad was clicked."); };
  ad->onOpened = [] { eng::Log::Info("Rewarded ad full screen content opened."); };
  ad->onClosed = [] { eng::Log::Info("Rewarded ad full screen content closed."); };
  ad->onFailedToOpen = [](const std::string& e) {
    eng::Log::Error("Rewarded ad failed to open full screen content with error : " + e);
  };
  // Stored before the switch, because the repeated press looks here: with an ad held it shows it,
  // with none it would start yet another fetch.
  rewardedAd_ = std::move(ad);

  switch (then) {
    case Then::Nothing:
      break;
    case Then::ShowEnergy:
      if (eng::AdsService::Current().CanShow(*rewardedAd_)) ShowHeld(Kind::Energy);
      break;
    case Then::PressAgain:
      // These strings have to match the ones the ShowRewarded methods hand to Press; with any
      // other the ad just stays held for the next press.
      if (type == "Training")
        ShowRewardedAd_Training();
      else if (type == "Boost")
        ShowRewardedAd_Boosts();
      else if (type == "Energy")
        ShowRewardedAd_Energy();
      else if (type == "Double")
        ShowRewardAd_DoubleReward();
      break;
  }
}

// Callers make sure that an ad is held, as the pointer is used without a check.
void MyBannerAds::ShowHeld(Kind kind) {
  // Kept alive through the show: a handler may replace the held ad.
  std::shared_ptr<eng::RewardedAd> ad = rewardedAd_;
  std::weak_ptr<char> alive = alive_;
  eng::AdsService::Current().Show(*ad, [this, alive, kind](int amount) {
    if (!alive.expired()) Earned(kind, amount);
  });
}

// The amount from the service is only logged; what the player gets is fixed in the payout
// routines.
void MyBannerAds::Earned(Kind kind, int amount) {
  eng::Log::Info("Rewarded ad granted a reward: " + std::to_string(amount));
  switch (kind) {
    case Kind::Gold:
      StartRoutine("GetRewardDelayGOLD", GetRewardDelayGOLD());
      break;
    case Kind::Boost:
      StartRoutine("GetRewardDelayBOOST", GetRewardDelayBOOST());
      break;
    case Kind::Energy:
      StartRoutine("GetRewardDelayENERGY", GetRewardDelayENERGY());
      break;
    case Kind::Training:
      StartRoutine("GetRewardDelayTRAINING", GetRewardDelayTRAINING());
      break;
    case Kind::Double:
      break;
  }
}

// Sends the counter's redraw to the first of the names that carries it.
void MyBannerAds::RefreshCounter(const char* const (&names)[2], const char* redraw) {
  for (const char* name : names) {
    eng::GameObject* counter = gameObject()->world().Find(name);
    // A counter that is found but does not take the message does not end the search: the second
    // name is still tried.
    if (counter && counter->SendMessage(redraw, eng::MessageArg::Int(0))) return;
  }
}

eng::Routine MyBannerAds::GetRewardDelayGOLD() {
  co_await eng::Wait::Seconds(0.15f);
  // Credited before the redraw is requested, so the counter is redrawn after the balance has
  // changed.
  eng::Prefs::AddInt(pref::Gold, kGold);
  static constexpr const char* kNames[2] = {"Gold", "GoldCounter"};
  RefreshCounter(kNames, "CalcGold");
  // Started as a routine of its own, so the panel closes without waiting for the next fetch.
  StartRoutine(GetAllAdsDelay(0.1f, "RewardAd"));
  SetWaitPanel(false);
}

eng::Routine MyBannerAds::GetRewardDelayBOOST() {
  co_await eng::Wait::Seconds(0.15f);
  eng::Prefs::AddInt(pref::Boosts, kBoosts);
  eng::World& world = gameObject()->world();
  static constexpr const char* kNames[2] = {"Boost", "BoostsCounter"};
  // The boosts are credited in any scene, but the panel opens only where one of the two counters
  // exists.
  if (world.Find(kNames[0]) || world.Find(kNames[1])) {
    RefreshCounter(kNames, "CalcBoost");
    if (boostAdPanel) boostAdPanel->SetActive(true);
  }
  StartRoutine(GetAllAdsDelay(0.1f, "RewardAd"));
  SetWaitPanel(false);
}

eng::Routine MyBannerAds::GetRewardDelayENERGY() {
  co_await eng::Wait::Seconds(0.15f);
  bool credited = false;
  // The limit is tested at payout: a balance above kMaxEnergyForAd gets nothing, so this routine
  // can raise it to kMaxEnergyForAd + 1 at most.
  if (eng::Prefs::GetInt(kEnergyKey) <= kMaxEnergyForAd) {
    eng::Prefs::AddInt(kEnergyKey, 1);
    credited = true;
  }
  eng::World& world = gameObject()->world();
  if (credited && world.ActiveSceneName() == "Multiplayer") {
    if (eng::GameObject* lobby = world.Find("MultiplayerScripts")) lobby->SendMessage("CheckSlots");
  }
  StartRoutine(GetAllAdsDelay(0.1f, "RewardAd"));
  SetWaitPanel(false);
}

// The ticket is stored first. Where a TrainingScripts object exists, training is then started at
// once; elsewhere the ticket stays in the preferences.
eng::Routine MyBannerAds::GetRewardDelayTRAINING() {
  co_await eng::Wait::Seconds(0.15f);
  const int tickets = eng::Prefs::AddInt(kTicketsKey, 1);
  if (tickets >= 1) {
    if (eng::GameObject* training = gameObject()->world().Find("TrainingScripts"))
      training->SendMessage("StartTraining");
  }
  StartRoutine(GetAllAdsDelay(0.1f, "RewardAd"));
  SetWaitPanel(false);
}

// The type is taken by value because the routine resumes after the caller has moved on. The ad
// just shown stays in rewardedAd_ until this fetch replaces it, and a type other than "RewardAd"
// fetches nothing.
eng::Routine MyBannerAds::GetAllAdsDelay(float waitTime, std::string type) {
  co_await eng::Wait::Seconds(waitTime);
  if (type == "RewardAd") LoadRewardedAd();
}

MMA_REGISTER_COMPONENT(MyBannerAds) {
  b.Field("waitForAdtoLoadPanel", &MyBannerAds::waitForAdtoLoadPanel).Field("boostAdPanel", &MyBannerAds::boostAdPanel);
  b.Method("ShowRewardedAd_Gold", &MyBannerAds::ShowRewardedAd_Gold)
      .Method("ShowRewardedAd_Boosts", &MyBannerAds::ShowRewardedAd_Boosts)
      .Method("ShowRewardedAd_Energy", &MyBannerAds::ShowRewardedAd_Energy)
      .Method("ShowRewardedAd_Training", &MyBannerAds::ShowRewardedAd_Training)
      .Method("ShowRewardAd_DoubleReward", &MyBannerAds::ShowRewardAd_DoubleReward)
      .Method("LoadRewardedAd", &MyBannerAds::LoadRewardedAd)
      .Method("LoadRewardedAd_Boost", &MyBannerAds::LoadRewardedAd_Boost)
      .Method("LoadRewardedAd_Training", &MyBannerAds::LoadRewardedAd_Training)
      .Method("LoadRewardedAd_Energy", &MyBannerAds::LoadRewardedAd_Energy)
      .Method("HideBanner", &MyBannerAds::HideBanner)
      .Method("ShowInterstitialAd", &MyBannerAds::ShowInterstitialAd)
      .Method("ShowFullScreenVideo2", &MyBannerAds::ShowFullScreenVideo2);
}
