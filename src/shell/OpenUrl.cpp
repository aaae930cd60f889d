/*
 * Opens a link and keeps track in the preferences of what was already used. RateBannerBool picks
 * the role: Start hides the rating banner or the social button according to the matching flag. A
 * press opens the address and starts PayAfterOpening, which pays only when FB_GOlD_REWARD is set
 * and the social flag is still 0.
 */
#include "shell/OpenUrl.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"

namespace pref = mma::keys::pref;

void OpenUrl::Start() {
  // The social role hides its own object, while the rating role below hides the separate
  // RateBannerGO.
  if (!RateBannerBool && eng::Prefs::GetInt(pref::FacebookLike) > 0) gameObject()->SetActive(false);
  if (RateBannerBool && RateBannerGO && eng::Prefs::GetInt(pref::RateIt) > 0) RateBannerGO->SetActive(false);
}

void OpenUrl::OpenURL_Func(std::string url_string) {
  if (RateBannerBool) eng::Prefs::SetInt(pref::RateIt, 1);
  // Addresses are deployment data: the button names the setting, never the address itself.
  const std::string address = eng::Settings::Get(url_string);
  if (address.empty()) {
    eng::Log::Warning("Link: no address in the setting \"" + url_string + "\"");
  } else {
    eng::Links::Open(address);
  }
  StartRoutine("PayAfterOpening", PayAfterOpening());
}

eng::Routine OpenUrl::PayAfterOpening() {
  co_await eng::Wait::Seconds(0.35f);
  // The flag is read after the wait, and no wait lies between this test and setting it, so a
  // second routine from a quick double press finds 1 and stops.
  if (!FB_GOlD_REWARD || eng::Prefs::GetInt(pref::FacebookLike) != 0) co_return;
  // The flag first: an interrupted grant can lose the gold, never pay it twice.
  eng::Prefs::SetInt(pref::FacebookLike, 1);
  eng::Prefs::AddInt(pref::Gold, kSocialGold);
  for (eng::GameObject* counter : {GoldGO, GoldGO2})
    if (counter) counter->SendMessage("CalcGold", eng::MessageArg::Int(0));
  gameObject()->SetActive(false);
}

MMA_REGISTER_COMPONENT(OpenUrl) {
  b.Field("FB_GOlD_REWARD", &OpenUrl::FB_GOlD_REWARD)
      .Field("RateBannerBool", &OpenUrl::RateBannerBool)
      .Field("RateBannerGO", &OpenUrl::RateBannerGO)
      .Field("GoldGO", &OpenUrl::GoldGO)
      .Field("GoldGO2", &OpenUrl::GoldGO2);
  b.Method("OpenURL_Func", &OpenUrl::OpenURL_Func);
}
