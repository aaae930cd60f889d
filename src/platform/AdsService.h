#pragma once
// The rewarded-ads service and its user-consent interface, one provider per process, chosen by the
// setting AdsProvider: "none" (the default; this machine has no ad network: every fetch fails at
// once, no consent is required) or "scripted" (tests and demos: answers fetches, shows and consent
// forms as it is told). Answers and ad events are delivered on the main thread, from the calls
// that a provider gets, never from another thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One fetched rewarded ad. The holder sets the event handlers it wants; the provider calls them.
struct RewardedAd {
  std::string responseInfo;
  std::function<void(long long valueMicros, const std::string& currency)> onPaid;
  std::function<void()> onImpression, onClicked, onOpened, onClosed;
  std::function<void(const std::string& error)> onFailedToOpen;
  bool destroyed = false;
  bool shown = false;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class AdsService {
 public:
  using FetchDone = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;
  using Done = std::function<void(const std::string& error)>;  // empty error: success
  using Earned = std::function<void(int amount)>;

  virtual ~AdsService() = default;
  virtual const char* Name() const = 0;
  // False when the provider never has an ad to show (the reward buttons are then hidden).
  virtual bool ServesAds() const = 0;

  virtual void Initialize() = 0;
  virtual void LoadRewarded(std::string_view adUnit, FetchDone done) = 0;
  virtual bool CanShow(const RewardedAd& ad) const = 0;
  virtual void Show(RewardedAd& ad, Earned earned) = 0;
  virtual void Destroy(RewardedAd& ad) { ad.destroyed = true; }

  virtual void RequestConsentInfoUpdate(bool underAgeOfConsent, Done done) = 0;
  virtual bool ConsentFormAvailable() const = 0;
  virtual void LoadConsentForm(Done done) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  virtual void ShowConsentForm(Done dismissed) = 0;
  virtual void ShowPrivacyOptionsForm(Done dismissed) = 0;
  virtual bool PrivacyOptionsRequired() const = 0;
  virtual void ResetConsent() = 0;

  // The provider in use: made from AdsProvider at first use.
  static AdsService& Current();
  // Replaces it (tests); nullptr goes back to the setting.
  static void Use(std::unique_ptr<AdsService> provider);
};

// No ad network: fetches fail at once, consent is not required and no form exists.
class NoAds : public AdsService {
 public:
  static constexpr const char* kNoFill = "no ad provider on this machine";
  const char* Name() const override { return "none"; }
  bool ServesAds() const override { return false; }
  void Initialize() override {}
  void LoadRewarded(std::string_view, FetchDone done) override { done(nullptr, kNoFill); }
  bool CanShow(const RewardedAd&) const override { return false; }
  void Show(RewardedAd&, Earned) override {}
  void RequestConsentInfoUpdate(bool, Done done) override { done(""); }
  bool ConsentFormAvailable() const override { return false; }
  void LoadConsentForm(Done done) override { done("no consent form on this machine"); }
  ConsentStatus consentStatus() const override { return ConsentStatus::NotRequired; }
  void ShowConsentForm(Done dismissed) override { dismissed("no consent form on this machine"); }
  void ShowPrivacyOptionsForm(Done dismissed) override { dismissed(""); }  // nothing to show
  bool PrivacyOptionsRequired() const override { return false; }
  void ResetConsent() override {}
};

// Does what it is told. With the defaults every fetch fills at once and every ad shown earns its
// reward and closes, so `AdsProvider=scripted` plays the reward flow in the runner.
class ScriptedAds : public AdsService {
 public:
  enum class Fetch { Fill, Fail, Hold };  // Hold: answered later by AnswerFetch
  enum class Shown { Earn, CloseEarly, FailToOpen };
  Fetch fetch = Fetch::Fill;
  Shown shown = Shown::Earn;
  bool canShow = true;
  int rewardAmount = 1;  // what the network reports; the game credits its own amounts
  std::string fetchError = "scripted no fill";

  // Consent: the status stays Required for this many dismissals of the form.
  int requiredForDismissals = 0;
  bool formAvailable = true;
  std::string updateError, loadFormError, showFormError, privacyError;
  bool privacyRequired = false;

  // What happened.
  int fetches = 0, shows = 0, formsShown = 0, privacyFormsShown = 0, resets = 0;
  bool initialized = false;
  std::string lastUnit;

  // Answers the oldest held fetch; false when none is held.
  bool AnswerFetch(bool fill);
  int heldFetches() const { return static_cast<int>(held_.size()); }

  const char* Name() const override { return "scripted"; }
  bool ServesAds() const override { return true; }
  void Initialize() override { initialized = true; }
  void LoadRewarded(std::string_view adUnit, FetchDone done) override;
  bool CanShow(const RewardedAd& ad) const override { return canShow && !ad.destroyed; }
  void Show(RewardedAd& ad, Earned earned) override;
  void RequestConsentInfoUpdate(bool underAgeOfConsent, Done done) override;
  bool ConsentFormAvailable() const override { return formAvailable; }
  void LoadConsentForm(Done done) override { done(loadFormError); }
  ConsentStatus consentStatus() const override {
    return requiredForDismissals > 0 ? ConsentStatus::Required : ConsentStatus::Obtained;
  }
  void ShowConsentForm(Done dismissed) override;
  void ShowPrivacyOptionsForm(Done dismissed) override;
  bool PrivacyOptionsRequired() const override { return privacyRequired; }
  void ResetConsent() override { ++resets; }

 private:
  std::shared_ptr<RewardedAd> Make();
  std::vector<FetchDone> held_;
};

}  // namespace eng
