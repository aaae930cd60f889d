#pragma once
// The offer wall: one button opens its page, a second asks the game server (claim_affiliate) for
// the gold earned there and credits it. The page is told the device's support code, never the
// device identifier: the identifier is the account's only credential and the page is a third
// party's. The server pays each booking once. The first return to the game after the page was
// opened restores the progress from the server, in the main menu.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

namespace eng {
class Text;
}
class UploadDB;

class FreeGoldOffer : public eng::Component {
  MMA_COMPONENT(FreeGoldOffer)

  std::string android_id;
  bool buttonClicked = false;
  UploadDB* udb = nullptr;
  eng::GameObject* blockerPanel = nullptr;
  eng::GameObject* rewardPanel = nullptr;
  eng::GameObject* noRewardPanel = nullptr;
  eng::Text* rewardAmountText = nullptr;

  static constexpr const char* kPlaceholder = "YourTrackingID";
  static constexpr const char* kSyncKey = mma::keys::pref::OfferSync;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // `link` names the setting that holds the offer wall's address (OfferWallLink).
  void OpenLink(std::string link);
  void CheckForRewards();
  eng::Routine CheckRewardsDelay(float seconds);
  eng::Routine DisablePanel(float seconds, eng::GameObject* panel);

  // The address with every placeholder replaced by the code.
  static std::string TrackedLink(std::string link, const std::string& supportCode);

 private:
  void Returned();
  void NoReward(const char* logLine);
  void Credit(int amount);
};
