/*
 * Finds the ladder rewards won, shows them as tiles and claims them, for two sides: online and
 * legends. Check asks the server about one period or "all", builds tiles and notes the ids of
 * those built; Claim sends the noted ids of one period, so a Check must have filled them first.
 * Both run as routines and report through the log panel. SideOf picks the scene objects of a side,
 * while ids_, tiles_ and gridHeight_ are indexed by side (0 online, 1 legends) and period (0
 * daily, 1 weekly, 2 monthly).
 */
#include "online/LadderRewardChecks.h"

#include <algorithm>

#include "fighters/GameKeys.h"
#include "online/GameServer.h"
#include "online/LadderClock.h"
#include "online/LogPanel.h"
#include "online/MultiplayerOnlineStats.h"
#include "online/ServerReplies.h"
#include "online/UploadDB.h"
#include "online/wire/LadderRewards.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"

using eng::Prefs;
namespace clk = online::ladder_clock;

namespace {

constexpr float kGridStep = 300.0f;
constexpr float kUploadWaitLimit = 30.0f;
constexpr const char* kChecking = "Check if any rewards were earned...";
constexpr const char* kNoRewards = "No Rewards to be claimed, keep trying!";
constexpr const char* kShown = "Rewards Shown!";
constexpr const char* kSyncing = "Please wait while we sync your data...";
constexpr const char* kClaimFailed = "There was en error, check your internet connection.";
constexpr const char* kGranted = "Rewards granted!";

// The result indexes the period arrays, so callers must test for -1 first. "all" also gives -1;
// Check tells it apart from an unknown type by comparing the text.
int PeriodIndex(std::string_view type) { return type == "d" ? 0 : type == "w" ? 1 : type == "m" ? 2 : -1; }

void Grow(eng::RectTransform* grid, float by) {
  if (grid) grid->sizeDelta.y += by;
}

// The start of the UTC week holding `utc`, which ends Sunday 00:00, as "YYYY-MM-DD".
std::string WeekStart(std::int64_t utc) {
  const clk::Civil c = clk::ToCivil(utc);
  // Stepping back by the weekday number lands on Sunday, as Sunday is 0. Wednesday 2024-05-15 has
  // weekday 3, so the result is 2024-05-12; a Sunday gives itself.
  const clk::Civil s = clk::ToCivil(clk::FromCivil(c.year, c.month, c.day) - std::int64_t{c.weekday} * 86400);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.year, s.month, s.day);
  return buf;
}

}  // namespace

// Records the grid heights as the scene has them. This must happen before a check grows a grid,
// because ClearPeriod returns to these values.
void LadderRewardChecks::Start() {
  for (int side = 0; side < 2; ++side) {
    const Side s = SideOf(side == 1);
    for (int p = 0; p < kPeriods; ++p) gridHeight_[side][p] = s.grids[p] ? s.grids[p]->sizeDelta.y : 0.0f;
  }
}

// The result points at the component's own vectors and holds no copies, so it is valid only as
// long as the component is.
LadderRewardChecks::Side LadderRewardChecks::SideOf(bool legends) {
  if (legends)
    return {CLASHrewardPanelBG, &CLASHrewardPanels, &CLASHrewardType,
            {CLASHrewardGridDaily, CLASHrewardGridWeekly, CLASHrewardGridMonthly}};
  return {rewardPanelBG, &rewardPanels, &rewardType, {rewardGridDaily, rewardGridWeekly, rewardGridMonthly}};
}

void LadderRewardChecks::Tell(const std::string& message, bool closeable) {
  if (logPanel) logPanel->Show(message, closeable);
}

void LadderRewardChecks::CheckTime() {
  const std::int64_t now = clk::NowUtc();
  const clk::Civil c = clk::ToCivil(now);
  // A period is checked at the first login that finds it already recorded, once.
  auto period = [&](const char* key, const char* flag, const std::string& current, const char* type, bool asText) {
    // Brings both kinds of key to text so that one comparison serves them: the day and month are
    // stored as numbers such as 20240515 and 202405, the week as its start date.
    const std::string stored =
        asText ? Prefs::GetString(key) : (Prefs::HasKey(key) ? std::to_string(Prefs::GetInt(key)) : std::string());
    // A new period is only recorded here, with its flag at 0. The next call in the same period
    // finds the date equal and the flag 0 and starts the check; later calls find the flag 1 and do
    // nothing. A new date sets the flag back to 0.
    if (!Prefs::HasKey(key) || stored != current) {
      if (asText) Prefs::SetString(key, current);
      else Prefs::SetInt(key, std::stoi(current));
      Prefs::SetInt(flag, 0);
    } else if (Prefs::GetInt(flag) == 0) {
      StartRoutine(Check(false, type));
      // The flag marks the check as started, whatever its reply will be, so a check that fails is
      // not repeated by CheckTime within the period.
      Prefs::SetInt(flag, 1);
    }
  };
  period("!MP_TimeDayDate", "!MP_TimeDayDateReset", std::to_string(c.year * 10000 + c.month * 100 + c.day), "d", false);
  period("!MP_TimeWeekDate", "!MP_TimeWeekDateReset", WeekStart(now), "w", true);
  period("!MP_TimeMonthDate", "!MP_TimeMonthDateReset", std::to_string(c.year * 100 + c.month), "m", false);
}

// True means the caller must stop; the player has then already been told why.
bool LadderRewardChecks::NeedsAccount() {
  if (Prefs::HasKey(mma::keys::pref::MP_USERNAME)) return false;
  Tell(MultiplayerOnlineStats::kNoAccount, true);
  return true;
}

void LadderRewardChecks::CheckForRewards() {
  if (NeedsAccount()) return;
  Tell(kChecking, true);
  StartRoutine(Check(false, "all"));
}

void LadderRewardChecks::CLASH_CheckForRewards() {
  if (NeedsAccount()) return;
  Tell(kChecking, true);
  StartRoutine(Check(true, "all"));
}

void LadderRewardChecks::ClaimRewards(const std::string& type) {
  if (!NeedsAccount()) StartRoutine(Claim(false, type));
}
void LadderRewardChecks::CLASH_ClaimRewards(const std::string& type) {
  if (!NeedsAccount()) StartRoutine(Claim(true, type));
}

std::string LadderRewardChecks::ClaimIds(bool legends, int period) const {
  return online::RewardIds(ids_[legends ? 1 : 0][period]);
}

// Brings a period back to its state before any check: no tiles, no ids and the recorded grid
// height. The tiles leave allCreatedRewards before they are destroyed, so that list keeps no
// pointer to them.
void LadderRewardChecks::ClearPeriod(bool legends, int period) {
  const int side = legends ? 1 : 0;
  for (eng::GameObject* tile : tiles_[side][period]) {
    std::erase(allCreatedRewards, tile);
    gameObject()->world().Destroy(tile);
  }
  tiles_[side][period].clear();
  ids_[side][period].clear();
  if (eng::RectTransform* grid = SideOf(legends).grids[period]) grid->sizeDelta.y = gridHeight_[side][period];
}

// Copies the template named after the reward kind, such as "<kind>Reward", into the period's grid
// and fills in its icon or amount. The tests all come before Instantiate, so a skipped reward
// leaves nothing in the scene. False tells Check not to note the reward's id.
bool LadderRewardChecks::BuildTile(bool legends, int period, const online::Rewards& r, int columns) {
  const Side s = SideOf(legends);
  eng::GameObject* holder = period < static_cast<int>(s.holders->size()) ? (*s.holders)[period] : nullptr;
  eng::GameObject* tpl = holder ? eng::FindDeepChild(*holder, r.reward_name + "Reward") : nullptr;
  if (!tpl || !s.grids[period] || !online::wire::IsRewardKind(r.reward_name) ||
      !online::wire::IsRewardAmount(r.reward_name, r.amount_name)) {
    online::LogWarning("Ladder reward skipped: kind " + r.reward_name + " or its amount is not known here");
    return false;
  }
  const eng::Sprite* icon = nullptr;
  if (r.reward_name == online::wire::kEquipmentKind) {
    icon = eng::Sprites::Find("IconsEQ/" + r.amount_name);
    if (!icon) {
      online::LogWarning("Ladder reward skipped: no equipment icon " + r.amount_name);
      return false;
    }
  }
  eng::GameObject* tile = gameObject()->world().Instantiate(*tpl, s.grids[period]->gameObject());
  // Tiles fill rows of `columns` left to right; the grids have no layout of their own.
  const auto* from = tpl->GetComponent<eng::RectTransform>();
  if (auto* to = tile->GetComponent<eng::RectTransform>(); from && to) {
    // The number of tiles already placed is the index of this one, so it must be read before the
    // push_back below. With 3 columns, k = 4 gives column 1 and row 1: one tile width plus 20 to
    // the right and 300 down.
    const int k = static_cast<int>(tiles_[legends ? 1 : 0][period].size());
    to->anchoredPosition = {from->anchoredPosition.x + static_cast<float>(k % columns) * (from->sizeDelta.x + 20),
                            from->anchoredPosition.y - static_cast<float>(k / columns) * kGridStep};
  }
  // An equipment reward shows its icon, the others their amount as text. A tile without the
  // matching child is still shown.
  if (icon) {
    if (eng::GameObject* o = eng::FindDeepChild(*tile, r.reward_name + "Icon"))
      if (auto* image = o->GetComponent<eng::Image>()) image->sprite = icon;
  } else if (eng::GameObject* o = eng::FindDeepChild(*tile, r.reward_name + "Amount")) {
    if (auto* text = o->GetComponent<eng::Text>()) text->text = r.amount_name;
  }
  tile->SetActive(true);
  allCreatedRewards.push_back(tile);
  tiles_[legends ? 1 : 0][period].push_back(tile);
  return true;
}

// Takes "d", "w", "m" or "all". Tiles and ids already there stay untouched unless a readable list
// of rewards arrives, because ClearPeriod is called after the exits for a failed, empty or
// unreadable reply.
eng::Routine LadderRewardChecks::Check(bool legends, std::string type) {
  co_await eng::Wait::Seconds(1.0f);
  const int only = PeriodIndex(type);
  if (only < 0 && type != "all") co_return;
  const online::ServerReply reply = co_await online::GameServer::Polled(online::GameServer::Post(
      legends ? online::endpoint::kClashGetRewards : online::endpoint::kGetRewards,
      online::RewardsForm(online::GameServer::Device(), type)));
  if (online::TellIfUnreachable(logPanel, reply)) co_return;
  std::vector<online::Rewards> records;
  online::ReplyState state = online::ReplyState::Unreadable;
  if (legends) {
    auto parsed = online::ReadClashRewards(reply);
    state = parsed.state;
    if (parsed.read()) {
      CLASHRewardsListAll = parsed.value;
      for (auto& r : parsed.value) {
        r.mpb_rewards_won_id = r.boxing_cwl_rewards_won_id;  // the id a legends claim names
        records.push_back(r);
      }
    }
  } else {
    auto parsed = online::ReadRewards(reply);
    state = parsed.state;
    if (parsed.read()) {
      // The copy has to come first, since the next statement moves the list into its member.
      records = parsed.value;
      (only == 0 ? RewardsListDaily : only == 1 ? RewardsListWeekly : only == 2 ? RewardsListMonthly : RewardsListAll) =
          std::move(parsed.value);
    }
  }
  if (state == online::ReplyState::Marker) {
    Tell(kNoRewards, true);
    co_return;
  }
  if (state != online::ReplyState::Read) co_return;

  const Side s = SideOf(legends);
  const int side = legends ? 1 : 0;
  // A repeated check replaces the tiles and ids of the periods it covers.
  for (int p = 0; p < kPeriods; ++p) {
    if (only >= 0 && p != only) continue;
    ClearPeriod(legends, p);
    Grow(s.grids[p], kGridStep);
  }
  // The columns in a row, and so the number of tiles after which the grid gets another row. One
  // row is added in advance: with 3 columns, 7 tiles add 300 + 2 × 300 = 900, which is three rows.
  const int perGrowth = only >= 0 ? 4 : 3;
  int built[kPeriods] = {};
  for (const online::Rewards& r : records) {
    // A check of one period puts each record there whatever its ladder letter says; a check of
    // "all" sorts by the letter and drops records with an unknown one.
    const int p = only >= 0 ? only : PeriodIndex(r.ladder);
    if (p < 0) continue;
    // The id is noted only once the tile stands, so a claim never names a reward that the player
    // was not shown.
    if (!BuildTile(legends, p, r, perGrowth)) continue;
    auto& ids = ids_[side][p];
    // Two records with the same id get two tiles, but the claim sends the id once.
    if (std::find(ids.begin(), ids.end(), r.mpb_rewards_won_id) == ids.end()) ids.push_back(r.mpb_rewards_won_id);
    if (++built[p] % perGrowth == 0) Grow(s.grids[p], kGridStep);
    if (s.background) s.background->SetActive(true);
    if (p < static_cast<int>(s.panels->size()) && (*s.panels)[p]) (*s.panels)[p]->SetActive(true);
  }
  // A check of one period opens its panel even when no tile could be built, and ends without the
  // closing message. For "all", the loop above opens just the panels that received a tile.
  if (only >= 0) {
    if (s.background) s.background->SetActive(true);
    if (only < static_cast<int>(s.panels->size()) && (*s.panels)[only]) (*s.panels)[only]->SetActive(true);
    co_return;
  }
  Tell(kShown, true);
  co_await eng::Wait::Seconds(1.0f);
  if (logPanel) logPanel->Hide();
}

// Claims one period at a time; "all" has no index and ends here without a message. The order is
// fixed: upload pending progress, claim, forget the ids, then start the restore.
eng::Routine LadderRewardChecks::Claim(bool legends, std::string type) {
  co_await eng::Wait::Seconds(0.1f);
  const int p = PeriodIndex(type);
  if (p < 0) co_return;
  const int side = legends ? 1 : 0;
  if (ids_[side][p].empty()) {
    Tell(kNoRewards, true);
    co_return;
  }
  // Not closeable while the claim is under way; each later exit replaces it with a closeable
  // message.
  Tell(kSyncing, false);
  // Progress not yet on the server goes first: the restore after the claim would overwrite it.
  if (udb && UploadDB::Pending()) {
    udb->UpdateDB();
    float waited = 0;
    // Waits frame by frame in unscaled time, so a paused or slowed game does not stretch the limit
    // of 30 seconds.
    while (udb->syncing() && waited < kUploadWaitLimit) {
      co_await eng::Wait::NextFrame();
      waited += eng::Time::unscaledDeltaTime();
    }
    // Asked again because the wait may have ended by its time limit or with a failed upload. The
    // claim is given up here with the ids kept, so the player can try again.
    if (UploadDB::Pending()) {
      Tell(kClaimFailed, true);
      co_return;
    }
  }
  const online::ServerReply reply = co_await online::GameServer::Polled(online::GameServer::Post(
      legends ? online::endpoint::kClashClaimReward : online::endpoint::kClaimReward,
      online::ClaimForm(online::GameServer::Device(), ids_[side][p])));
  // The ids stay noted on a transport failure, so the same claim can be repeated without a new
  // check.
  if (reply.failed) {
    Tell(kClaimFailed, true);
    co_return;
  }
  // Prevents a second claim from sending the same ids. The tiles stay until the next check of the
  // period replaces them.
  ids_[side][p].clear();
  Tell(kGranted, false);
  const Side s = SideOf(legends);
  // Counts the panels already closed, before the pause below. The background goes only when at
  // least three are closed, so it stays behind a panel that is still open.
  int inactive = 0;
  for (eng::GameObject* panel : *s.panels)
    if (panel && !panel->activeSelf()) ++inactive;
  co_await eng::Wait::Seconds(0.3f);
  if (udb) udb->UpdateDB_Multiplayer();
  if (inactive >= 3 && s.background) s.background->SetActive(false);
  Tell(kGranted, true);
}

MMA_REGISTER_COMPONENT(LadderRewardChecks) {
  b.Field("rewardPanelBG", &LadderRewardChecks::rewardPanelBG)
      .Field("rewardPanels", &LadderRewardChecks::rewardPanels)
      .Field("rewardType", &LadderRewardChecks::rewardType)
      .Field("rewardGridDaily", &LadderRewardChecks::rewardGridDaily)
      .Field("rewardGridWeekly", &LadderRewardChecks::rewardGridWeekly)
      .Field("rewardGridMonthly", &LadderRewardChecks::rewardGridMonthly)
      .Field("CLASHrewardPanelBG", &LadderRewardChecks::CLASHrewardPanelBG)
      .Field("CLASHrewardPanels", &LadderRewardChecks::CLASHrewardPanels)
      .Field("CLASHrewardType", &LadderRewardChecks::CLASHrewardType)
      .Field("CLASHrewardGridDaily", &LadderRewardChecks::CLASHrewardGridDaily)
      .Field("CLASHrewardGridWeekly", &LadderRewardChecks::CLASHrewardGridWeekly)
      .Field("CLASHrewardGridMonthly", &LadderRewardChecks::CLASHrewardGridMonthly)
      .Field("udb", &LadderRewardChecks::udb)
      .Field("logPanel", &LadderRewardChecks::logPanel);
  // The check and claim methods bound here start routines and return at once; their outcome
  // reaches the player through the log panel.
  b.Method("CheckTime", &LadderRewardChecks::CheckTime);
  b.Method("CheckForRewards", &LadderRewardChecks::CheckForRewards);
  b.Method("CLASH_CheckForRewards", &LadderRewardChecks::CLASH_CheckForRewards);
  b.Method("ClaimRewards", &LadderRewardChecks::ClaimRewards);
  b.Method("CLASH_ClaimRewards", &LadderRewardChecks::CLASH_ClaimRewards);
}
