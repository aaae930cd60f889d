/*
 * Runs two separate flows around an offer page. Opening the page sets a flag, and the next return
 * to the game in the main menu uses that flag to start a restore. A claim raises a blocker, waits,
 * asks the server and sends each record of the reply either to the credit path or to the no-reward
 * panel. Both flows share the device identifier, which is fetched again wherever it is found
 * empty.
 */
#include "online/FreeGoldOffer.h"

#include "fighters/GameKeys.h"
#include "online/GameServer.h"
#include "online/ServerProtocol.h"
#include "online/ServerReplies.h"
#include "online/UploadDB.h"
#include "platform/Animator.h"
#include "platform/DeviceId.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"

void FreeGoldOffer::Start() { android_id = eng::DeviceId::Get(); }

std::string FreeGoldOffer::TrackedLink(std::string link, const std::string& supportCode) {
  const std::string placeholder = kPlaceholder;
  // The search goes on behind the inserted code, so the inserted text is never scanned again and
  // the loop ends even if a code held the placeholder. "a=YourTrackingID&b=YourTrackingID" gets
  // both places filled.
  for (std::size_t at = link.find(placeholder); at != std::string::npos;
       at = link.find(placeholder, at + supportCode.size()))
    link.replace(at, placeholder.size(), supportCode);
  return link;
}

void FreeGoldOffer::OpenLink(std::string link) {
  const std::string address = eng::Settings::Get(link);
  if (address.empty()) {
    online::LogWarning("Offer wall: no address in the setting \"" + link + "\"");
    return;
  }
  if (android_id.empty()) android_id = eng::DeviceId::Get();
  // The flag is set only after the page was opened; a failed open must not lead to a restore on
  // the next return.
  if (!eng::Links::Open(TrackedLink(address, eng::DeviceId::SupportCode(android_id)))) return;
  buttonClicked = true;
}

void FreeGoldOffer::OnApplicationPause(bool paused) {
  if (!paused) Returned();
}

void FreeGoldOffer::OnApplicationFocus(bool focused) {
  if (focused) Returned();
}

// Pause and focus events can both report the same return. Clearing the flag at the end makes the
// second call do nothing, and the stored sync value blocks further restores for as long as it is
// not 0.
void FreeGoldOffer::Returned() {
  if (eng::Prefs::GetInt(kSyncKey) != 0 || !buttonClicked) return;
  // The restore acts in the main menu only; elsewhere the flag waits for a return that restores.
  if (!udb || gameObject()->world().ActiveSceneName() != "MainMenu") return;
  udb->UpdateDB_MainMenu();
  eng::Prefs::SetInt(kSyncKey, 1);
  buttonClicked = false;
}

// The blocker goes up before the wait, so it covers the whole claim; the routine lowers it both
// when no server is set and once the request has finished.
void FreeGoldOffer::CheckForRewards() {
  if (blockerPanel) blockerPanel->SetActive(true);
  StartRoutine(CheckRewardsDelay(1.0f));
}

eng::Routine FreeGoldOffer::CheckRewardsDelay(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (eng::Settings::Get("GameServerUrl").empty()) {
    // A build without a game server has nobody to ask.
    if (blockerPanel) blockerPanel->SetActive(false);
    online::LogInfo("Offer wall claim: no game server set");
    co_return;
  }
  if (android_id.empty()) android_id = eng::DeviceId::Get();
  const online::ServerReply reply = co_await online::GameServer::Polled(
      online::GameServer::Post(online::endpoint::kClaimAffiliate, online::AffiliateForm(android_id)));
  if (blockerPanel) blockerPanel->SetActive(false);
  online::LogInfo("Offer wall claim: status " + std::to_string(reply.status) + ", " +
                  std::to_string(reply.text.size()) + " bytes");
  const auto records = online::ReadAffiliate(reply);
  // An unreadable reply is told apart from a readable empty list, which passes this check and runs
  // the loop zero times.
  if (!records.read()) {
    online::LogWarning("Offer wall claim: no readable reply; nothing credited");
    co_return;
  }
  for (const online::ListRewards& record : records.value) {
    // The amount is optional, so the test for its absence has to come before the branches that
    // dereference it. Records count one by one: 100 and 50 add 150 gold in two credits.
    if (!record.total_reward) {
      NoReward("No gold earned yet, gold is null!");
    } else if (*record.total_reward == 0) {
      NoReward("No gold earned yet!");
    } else if (*record.total_reward < 0) {
      // Earnings are never negative: a reply that says so is not allowed to take gold away.
      NoReward("Offer wall claim: a negative amount is not credited");
    } else {
      Credit(*record.total_reward);
    }
  }
}

void FreeGoldOffer::NoReward(const char* logLine) {
  online::LogInfo(logLine);
  if (!noRewardPanel) return;
  noRewardPanel->SetActive(true);
  if (auto* animator = noRewardPanel->GetComponent<eng::Animator>()) animator->Play("NoRewardYetMove");
  // The hiding runs as its own routine, so the claim loop goes on without waiting the ten seconds.
  StartRoutine(DisablePanel(10.0f, noRewardPanel));
}

void FreeGoldOffer::Credit(int amount) {
  online::LogInfo("Earned from offers: " + std::to_string(amount) + " gold!");
  if (rewardPanel) rewardPanel->SetActive(true);
  if (rewardAmountText) rewardAmountText->text = std::to_string(amount);
  // The sum returned is the new total, used for the counter text below, while the reward panel
  // shows the amount alone.
  const int gold = eng::Prefs::AddInt(mma::keys::pref::Gold, amount);
  eng::World& world = gameObject()->world();
  eng::GameObject* counters = world.Find("All_GlobalPoints_Prefab");
  eng::GameObject* shown = counters ? eng::FindDeepChild(*counters, "Gold") : nullptr;
  // The text in the shared counters is written directly if found; otherwise the scene's own gold
  // counter is asked to recalculate from the stored value, which is why the gold is added first.
  if (auto* text = shown ? shown->GetComponent<eng::Text>() : nullptr) {
    text->text = std::to_string(gold);
  } else if (eng::GameObject* counter = world.Find("GoldCounter")) {
    counter->SendMessage("CalcGold", eng::MessageArg::Int(0));
  }
  // Comes after the gold is stored, so the update runs with the new total in place.
  if (udb) udb->UpdateDB();
}

eng::Routine FreeGoldOffer::DisablePanel(float seconds, eng::GameObject* panel) {
  co_await eng::Wait::Seconds(seconds);
  // The panel may have been closed during the wait; then there is nothing left to hide.
  if (panel && panel->activeInHierarchy()) panel->SetActive(false);
}

MMA_REGISTER_COMPONENT(FreeGoldOffer) {
  b.Field("buttonClicked", &FreeGoldOffer::buttonClicked)
      .Field("udb", &FreeGoldOffer::udb)
      .Field("blockerPanel", &FreeGoldOffer::blockerPanel)
      .Field("rewardPanel", &FreeGoldOffer::rewardPanel)
      .Field("noRewardPanel", &FreeGoldOffer::noRewardPanel)
      .Field("rewardAmountText", &FreeGoldOffer::rewardAmountText);
  b.Method("OpenLink", &FreeGoldOffer::OpenLink).Method("CheckForRewards", &FreeGoldOffer::CheckForRewards);
}
