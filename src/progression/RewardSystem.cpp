/*
 * Runs a row of daily rewards dated by a web server's Date header, not by the device clock. Start
 * launches Opening, which creates the save file on first use, fetches the date, loads the progress
 * and then lets CheckForAvailableReward unlock, reset or wait. The claim count and the last claim
 * date are the state behind all of this, and ClaimReward advances both and saves them. Loading and
 * saving both refuse to work until the marker entry exists, so it has to be written first.
 */
#include "progression/RewardSystem.h"

#include <cctype>

#include "platform/Button.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace {
using eng::SaveFiles;
namespace keys = mma::keys;
// The marker and the two values below are entries of one save file; the marker's presence tells
// that the file was set up.
constexpr const char* kMarker = keys::Entry<keys::save::DailyRewardFile2, "RewardSystem">;
constexpr const char* kCount = keys::Entry<keys::save::DailyRewardFile2, "ClaimedRewardsCount">;
constexpr const char* kLastClaim = keys::Entry<keys::save::DailyRewardFile2, "Last_ClaimedRewardDateTimeString">;
constexpr std::chrono::days kOneDay{1};

eng::Text* ChildText(eng::GameObject* o) { return o ? o->GetComponentInChildren<eng::Text>(true) : nullptr; }

// HTTP header names ignore case, so "date" and "DATE" match as well as "Date".
bool IsDateHeader(const std::string& name) {
  if (name.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "DATE"[i]) return false;
  return true;
}

// The minimum date stands for a text no form reads.
date_text::Time ReadOrMinimum(const std::string& text) {
  using namespace std::chrono;
  // So early a date puts the last claim far more than two days back, which makes the next check
  // reset the row.
  return date_text::Read(text).value_or(sys_days{year{1} / January / 1});
}
}  // namespace

void RewardSystem::Info(const std::string& line) const {
  if (UseDebugOutput) eng::Log::Info(line);
}

void RewardSystem::Start() {
  // An address set in the scene wins over the one in the settings.
  if (OnlineDateTimeUrl.empty()) OnlineDateTimeUrl = eng::Settings::Get("OnlineDateTimeUrl");
  StartRoutine("Opening", Opening());
}

eng::Routine RewardSystem::FetchOnlineDate() {
  // Cleared first, so a failed request cannot leave an earlier date looking current.
  fetched_.reset();
  const eng::HttpRequest req = eng::Http::Get(OnlineDateTimeUrl);
  // Polled every frame, so the screen keeps drawing while the time source answers.
  while (!req->done) co_await eng::Wait::NextFrame();
  if (!req->ok()) {
    eng::Log::Error("Get Online DateTime Timeout/Error (Check Your Internet Connection or the Target URL!)");
    co_return;
  }
  // The first Date header ends the search even if it cannot be read. An answer without one leaves
  // fetched_ empty, which callers treat as a failure.
  for (const auto& [name, value] : req->headers) {
    if (!IsDateHeader(name)) continue;
    fetched_ = date_text::Read(value);
    if (!fetched_) eng::Log::Warning("daily rewards: unreadable Date header \"" + value.substr(0, 64) + "\"");
    co_return;
  }
}

eng::Routine RewardSystem::Opening() {
  if (!SaveFiles::Exists(kMarker)) {
    co_await FetchOnlineDate();
    if (!fetched_) {
      eng::Log::Error("Creating Reward System Save File Failed! (Invalid Online DateTime)!");
    } else {
      // Written in the first accepted form, so it always reads back.
      LastClaimedRewardDateTime = ReadOrMinimum(date_text::Write(*fetched_)) - kOneDay;
      Last_ClaimedRewardDateTimeString = date_text::Write(LastClaimedRewardDateTime);
      // The marker goes in before SaveRSData, which would otherwise refuse to write. The last
      // claim above is dated one day back so that the first reward is due on the very day the file
      // is made.
      SaveFiles::Save(kMarker, std::string("Created"));
      Info("Reward System Save File Created");
      ClaimedRewardsCount = 0;
      SaveRSData();
    }
  }
  // A first run asks for the date a second time here. If that fails, the screen stays inactive,
  // but the new file remains for the next opening.
  if (SaveFiles::Exists(kMarker)) co_await FetchOnlineDate();
  if (!SaveFiles::Exists(kMarker) || !fetched_) {
    eng::Log::Error("Reward System Deactivated!");
    co_return;
  }
  // The date is fixed for the session: midnight passing while the screen is open unlocks nothing.
  ActiveDateTime = *fetched_;
  IsRewardSystemActive = true;
  Info("RewardSystem Activated!");
  LoadRSData();
  CheckForAvailableReward();
}

void RewardSystem::LoadRSData() {
  if (!SaveFiles::Exists(kMarker)) {
    eng::Log::Error("Reward System Save File not Found! Load Reward System Data Failed.");
    return;
  }
  // The count and the date are read before CheckForAvailableReward runs, since it decides from
  // both.
  ClaimedRewardsCount = SaveFiles::LoadInt(kCount);
  Last_ClaimedRewardDateTimeString = SaveFiles::LoadString(kLastClaim);
  if (!date_text::Read(Last_ClaimedRewardDateTimeString))
    eng::Log::Warning("daily rewards: unreadable last claim \"" + Last_ClaimedRewardDateTimeString.substr(0, 64) +
                      "\": the row starts again");
  LastClaimedRewardDateTime = ReadOrMinimum(Last_ClaimedRewardDateTimeString);
  Info("Last Claimed Reward DateTime: " + Last_ClaimedRewardDateTimeString);
  Info("Reward System Data Loading Done.");
}

void RewardSystem::SaveRSData() {
  if (!SaveFiles::Exists(kMarker)) {
    eng::Log::Error("Reward System Save File not Found! Save Reward System Data Failed.");
    return;
  }
  SaveFiles::Save(kCount, ClaimedRewardsCount);
  SaveFiles::Save(kLastClaim, Last_ClaimedRewardDateTimeString);
  Info("Reward System Data Save Done.");
}

void RewardSystem::CheckForAvailableReward() {
  for (std::size_t i = 0; i < Claim_RewardButtons.size(); ++i) {
    eng::GameObject* b = Claim_RewardButtons[i];
    // Every button is switched off first, so at most the one unlocked below can be pressed. With a
    // count of 2, buttons 0 and 1 read "Claimed" and the others are blank.
    if (auto* button = b ? b->GetComponent<eng::Button>() : nullptr) button->interactable = false;
    if (eng::Text* t = ChildText(b)) t->text = static_cast<int>(i) < ClaimedRewardsCount ? "Claimed" : "";
  }
  const long long today = date_text::Day(ActiveDateTime);
  const long long last = date_text::Day(LastClaimedRewardDateTime);
  // If the last claim fell on day 100, day 101 unlocks the next reward, and day 102 or later
  // resets the row. On day 100 itself, or an earlier one, nothing unlocks.
  if (today >= last + 2) {
    eng::Log::Error("User not Claimed the Reward or Logged in Every Day! Reseting Rewards.");
    ResetRewards();
  } else if (today == last + 1 && ClaimedRewardsCount < MaxRewardsCount) {
    // The count doubles as the index of the next reward: after 2 claims, button 2 is unlocked.
    UnlockReward(ClaimedRewardsCount);
    if (ShowBannerGO) ShowBannerGO->SetActive(true);
  }
}

// Enables one button and highlights its text by dimming the others to half opacity. The three
// lists are checked separately, so they may differ in length.
void RewardSystem::UnlockReward(int day) {
  const auto at = static_cast<std::size_t>(day);
  if (day < 0) return;
  if (at < Claim_RewardButtons.size() && Claim_RewardButtons[at])
    if (auto* button = Claim_RewardButtons[at]->GetComponent<eng::Button>()) button->interactable = true;
  for (std::size_t i = 0; i < Gold_text.size(); ++i) {
    auto* t = Gold_text[i] ? Gold_text[i]->GetComponent<eng::Text>() : nullptr;
    if (t) t->color = eng::Color{199 / 255.0f, 161 / 255.0f, 67 / 255.0f, i == at ? 1.0f : 0.5f};
  }
  if (at < DummyBtnsGOs.size() && DummyBtnsGOs[at]) DummyBtnsGOs[at]->SetActive(true);
}

void RewardSystem::ResetRewards() {
  SaveFiles::Delete(kFile);
  ClaimedRewardsCount = 0;
  // Setting the last claim to today before the check below matters: the day difference becomes 0,
  // so the check cannot call this method again and unlocks nothing.
  LastClaimedRewardDateTime = ActiveDateTime;
  Last_ClaimedRewardDateTimeString = date_text::Write(ActiveDateTime);
  CheckForAvailableReward();
  // The check does not hide a banner already showing, so it is done here.
  if (ShowBannerGO) ShowBannerGO->SetActive(false);
  SaveRSData();  // no file now: it is made again when the screen next opens
}

void RewardSystem::ClaimReward(int DayNumber) {
  // Without today's date a claim could not be dated; the buttons stay off then anyway.
  if (!IsRewardSystemActive) return;
  // DayNumber only picks the button to mark; progress follows ClaimedRewardsCount, which goes up
  // by one whatever the number.
  const auto at = static_cast<std::size_t>(DayNumber);
  if (DayNumber >= 0 && at < Claim_RewardButtons.size()) {
    eng::GameObject* b = Claim_RewardButtons[at];
    if (eng::Text* t = ChildText(b)) t->text = "Claimed";
    if (auto* button = b ? b->GetComponent<eng::Button>() : nullptr) button->interactable = false;
  }
  // Once the full row has been claimed, a further claim starts it over instead of counting past
  // MaxRewardsCount.
  if (ClaimedRewardsCount >= MaxRewardsCount) {
    ResetRewards();
    return;
  }
  ++ClaimedRewardsCount;
  Last_ClaimedRewardDateTimeString = date_text::Write(ActiveDateTime);
  // Read back from the written text, so the date in memory equals what LoadRSData will get at the
  // next opening.
  LastClaimedRewardDateTime = ReadOrMinimum(Last_ClaimedRewardDateTimeString);
  SaveRSData();
}

void RewardSystem::DelayHide(int DayInt) { StartRoutine(HideAfterClaim(DayInt)); }

eng::Routine RewardSystem::HideAfterClaim(int DayInt) {
  // Leaves the banner up for three quarters of a second, so the "Claimed" label can be seen before
  // it goes.
  co_await eng::Wait::Seconds(0.75f);
  if (DayInt == 4 && UnboxingGO) UnboxingGO->SetActive(true);
  if (ShowBannerGO) ShowBannerGO->SetActive(false);
}

#ifndef NDEBUG
// Moves only the session's date, for trying out the row. One call after a claim made today unlocks
// the next reward; a second call without claiming resets the row.
void RewardSystem::AddOneDay() {
  ActiveDateTime += kOneDay;
  CheckForAvailableReward();
}
#endif

MMA_REGISTER_COMPONENT(RewardSystem) {
  b.Field("ShowBannerGO", &RewardSystem::ShowBannerGO)
      .Field("DummyBtnsGOs", &RewardSystem::DummyBtnsGOs)
      .Field("Gold_text", &RewardSystem::Gold_text)
      .Field("Claim_RewardButtons", &RewardSystem::Claim_RewardButtons)
      .Field("MaxRewardsCount", &RewardSystem::MaxRewardsCount)
      .Field("UnboxingGO", &RewardSystem::UnboxingGO)
      .Field("UseDebugOutput", &RewardSystem::UseDebugOutput)
      .Field("OnlineDateTimeUrl", &RewardSystem::OnlineDateTimeUrl)
      .Field("Last_ClaimedRewardDateTimeString", &RewardSystem::Last_ClaimedRewardDateTimeString)
      .Field("ClaimedRewardsCount", &RewardSystem::ClaimedRewardsCount)
      .Field("IsRewardSystemActive", &RewardSystem::IsRewardSystemActive);
  b.Method("ClaimReward", &RewardSystem::ClaimReward)
      .Method("DelayHide", &RewardSystem::DelayHide)
      .Method("CheckForAvailableReward", &RewardSystem::CheckForAvailableReward)
      .Method("ResetRewards", &RewardSystem::ResetRewards)
      .Method("SaveRSData", &RewardSystem::SaveRSData)
      .Method("LoadRSData", &RewardSystem::LoadRSData)
      .Method("UnlockReward", &RewardSystem::UnlockReward);
#ifndef NDEBUG
  // Guarded like the method itself, which does not exist when NDEBUG is defined.
  b.Method("AddOneDay", &RewardSystem::AddOneDay);
#endif
}
