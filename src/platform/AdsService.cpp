/*
 * Keeps the process's one ads provider and plays the scripted one. Current() creates the provider
 * on demand and Use() swaps it; both work on the pointer held by Slot(). ScriptedAds calls its
 * callbacks before the call returns, except for held fetches, which wait in a queue until
 * AnswerFetch.
 */
#include "platform/AdsService.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {

namespace {
std::unique_ptr<AdsService>& Slot() {
  static std::unique_ptr<AdsService> provider;
  return provider;
}
}  // namespace

AdsService& AdsService::Current() {
  auto& slot = Slot();
  // The setting is read only while the slot is empty, so changing it later has no effect until
  // Use(nullptr) clears the slot.
  if (!slot) {
    const std::string name = Settings::Get("AdsProvider", "none");
    if (name == "scripted") {
      slot = std::make_unique<ScriptedAds>();
    } else {
      if (name != "none") Log::Warning("AdsProvider \"" + name + "\" is unknown; no ads");
      slot = std::make_unique<NoAds>();
    }
  }
  return *slot;
}

// Destroys the previous provider; a reference from an earlier Current() must not be used
// afterwards.
void AdsService::Use(std::unique_ptr<AdsService> provider) { Slot() = std::move(provider); }

std::shared_ptr<RewardedAd> ScriptedAds::Make() {
  auto ad = std::make_shared<RewardedAd>();
  ad->responseInfo = "scripted ad " + std::to_string(fetches) + " for " + lastUnit;
  return ad;
}

void ScriptedAds::LoadRewarded(std::string_view adUnit, FetchDone done) {
  // Count and unit are set before the switch because Make() writes both into the ad.
  ++fetches;
  lastUnit = std::string(adUnit);
  switch (fetch) {
    case Fetch::Fill:
      done(Make(), "");
      break;
    case Fetch::Fail:
      done(nullptr, fetchError);
      break;
    case Fetch::Hold:
      held_.push_back(std::move(done));
      break;
  }
}

bool ScriptedAds::AnswerFetch(bool fill) {
  if (held_.empty()) return false;
  // Taken out of the queue before it is called, so a callback that starts another held fetch can
  // append to held_ without disturbing this one.
  FetchDone done = std::move(held_.front());
  held_.erase(held_.begin());
  if (fill) {
    done(Make(), "");
  } else {
    done(nullptr, fetchError);
  }
  return true;
}

void ScriptedAds::Show(RewardedAd& ad, Earned earned) {
  ++shows;
  // Counts as a show, but the ad is not marked shown and neither reward nor close follows.
  if (shown == Shown::FailToOpen) {
    if (ad.onFailedToOpen) ad.onFailedToOpen("scripted failure to open");
    return;
  }
  ad.shown = true;
  if (ad.onOpened) ad.onOpened();
  if (ad.onImpression) ad.onImpression();
  if (ad.onPaid) ad.onPaid(12500, "EUR");
  // The reward comes before onClosed, so a close handler can already tell whether it was earned.
  if (shown == Shown::Earn && earned) earned(rewardAmount);
  if (ad.onClosed) ad.onClosed();
}

void ScriptedAds::RequestConsentInfoUpdate(bool, Done done) { done(updateError); }

void ScriptedAds::ShowConsentForm(Done dismissed) {
  ++formsShown;
  // A form that fails is no dismissal. With 2 to go, the first good one leaves the status Required
  // and the second makes it Obtained.
  if (showFormError.empty() && requiredForDismissals > 0) --requiredForDismissals;
  dismissed(showFormError);
}

void ScriptedAds::ShowPrivacyOptionsForm(Done dismissed) {
  ++privacyFormsShown;
  dismissed(privacyError);
}

}  // namespace eng
