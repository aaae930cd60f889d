// The ladder, ladder reward and legends endpoints. Ladder rows carry names and numbers only, never
// another player's device identifier, e-mail address or account id.
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "Crypto.h"
#include "GameServer.h"
#include "Ladders.h"
#include "online/ServerProtocol.h"
#include "online/wire/AccountRules.h"

namespace server {

namespace {

using json = nlohmann::ordered_json;
namespace marker = online::marker;
namespace endpoint = online::endpoint;

std::string Dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

void Reply(httplib::Response& res, const std::string& body, const char* type = "application/json") {
  res.status = 200;
  res.set_content(body, type);
}

// The one value of a field; a field sent twice is refused.
std::string One(const Form& req, const char* name) {
  if (req.Count(name) > 1) throw BadRequest{std::string("field ") + name + " sent twice"};
  return req.Value(name).value_or("");
}

// The hash of the request's device, empty when none was sent.
std::string DeviceHashOf(const Form& req) {
  const std::string id = One(req, "boxing_device_id");
  if (id.empty()) return {};
  if (!online::wire::IsValidDeviceId(id)) throw BadRequest{"malformed boxing_device_id"};
  return DeviceHash(id);
}

double WinRate(const Standing& s) {
  const std::int64_t n = s.wins + s.lost;
  return n == 0 ? 0.0 : std::round(10000.0 * static_cast<double>(s.wins) / static_cast<double>(n)) / 100.0;
}

json OnlineRow(const Standing& s, bool allTimeBoard) {
  return {{"username", s.username},
          {"belts_won", s.belts},
          {allTimeBoard ? "total_wins" : "total_fights_won", s.wins},
          {allTimeBoard ? "total_lost" : "total_fights_lost", s.lost},
          {"win_rate", WinRate(s)},
          {"total_mxp", s.points}};
}

json ClashRow(const Standing& s) {
  return {{"username", s.username},
          {"fight_date", s.lastFightDate},
          {"cwl_total_wins", s.wins},
          {"cwl_total_lost", s.lost},
          {"cwl_total_points", s.points}};
}

// Three glued arrays: the place, the own row (or the markers as strings), the first rows.
template <class OwnRow, class BoardRow>
std::string LadderReply(const std::vector<Standing>& rows, std::optional<std::size_t> own, OwnRow ownRow,
                        BoardRow boardRow) {
  if (rows.empty())
    return Dumped(json::array({{{"rank", 0}}})) +
           Dumped(json::array({std::string(marker::kNoMatches), std::string(marker::kEmptyLadder)})) + "[]";
  json board = json::array();
  for (std::size_t i = 0; i < rows.size() && i < kMaxLadderRows; ++i) board.push_back(boardRow(rows[i]));
  if (!own) return Dumped(json::array({{{"rank", 0}}})) + Dumped(json::array({std::string(marker::kNoMatches)})) +
                   Dumped(board);
  return Dumped(json::array({{{"rank", *own + 1}}})) + Dumped(json::array({ownRow(rows[*own])})) + Dumped(board);
}

std::optional<std::size_t> IndexWhere(const std::vector<Standing>& rows, auto&& match) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (match(rows[i])) return i;
  return std::nullopt;
}

std::vector<std::int64_t> RewardIds(const std::string& text) {
  std::vector<std::int64_t> ids;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      const auto id = WholeNumber(text.substr(start, end - start));
      if (!id) throw BadRequest{"malformed reward_ids"};
      ids.push_back(*id);
      if (ids.size() > kMaxClaimIds) throw BadRequest{"too many reward_ids"};
    }
    start = end + 1;
  }
  return ids;
}

json RewardRecords(const std::vector<WonReward>& won, const std::optional<Account>& account, const std::string& device,
                   bool clash) {
  json out = json::array();
  for (const WonReward& w : won) {
    json r = json::object();
    if (clash) r["boxing_cwl_rewards_won_id"] = w.id;
    r["mpb_rewards_won_id"] = w.id;
    r["reward_name"] = w.rewardName;
    r["amount_name"] = w.amountName;
    r["ladder"] = w.ladder;
    r["belts_won"] = std::to_string(account ? account->beltsWon : 0);
    r["total_mxp"] = account ? account->totalMxp : 0;
    r["boxing_device_id"] = device;  // the caller's own
    out.push_back(std::move(r));
  }
  return out;
}

json TableRecords(const std::vector<TableEntry>& table) {
  json out = json::array();
  for (const TableEntry& e : table)
    out.push_back({{"ladder", e.ladder},
                   {"position", std::to_string(e.position)},
                   {"reward_name", e.rewardName},
                   {"amount_name", e.amountName}});
  return out;
}

}  // namespace

void GameServer::MountLadders(httplib::Server& http) {
  Route(http, endpoint::kLadder, false, &GameServer::OnlineLadder);
  Route(http, endpoint::kLadderAllTime, false, &GameServer::OnlineAllTimeLadder);
  Route(http, endpoint::kClashDaily, false, &GameServer::ClashDailyLadder);
  Route(http, endpoint::kClashWeekly, false, &GameServer::ClashWeeklyLadder);
  Route(http, endpoint::kClashAllTime, false, &GameServer::ClashAllTimeLadder);
  Route(http, endpoint::kGetRewards, false, &GameServer::OnlineRewards);
  Route(http, endpoint::kClashGetRewards, false, &GameServer::ClashRewards);
  Route(http, endpoint::kLadderRewards, false, &GameServer::OnlineRewardTable);
  Route(http, endpoint::kClaimReward, false, &GameServer::OnlineClaim);
  Route(http, endpoint::kClashClaimReward, false, &GameServer::ClashClaim);
  Route(http, endpoint::kClashMenu, false, &GameServer::ClashMenu);
  Route(http, endpoint::kClashFight, false, &GameServer::ClashFight);
}

namespace {

std::string OnlineLadderReply(Store& store, Period p, const std::string& username) {
  Ladders ladders(store);
  ladders.ClosePeriods(store.NowMs());
  const auto rows = ladders.Standings(Family::Online, p, store.NowMs());
  const std::string key = online::wire::FoldCase(username);
  const auto own = username.empty() ? std::nullopt : IndexWhere(rows, [&](const Standing& s) {
    return online::wire::FoldCase(s.username) == key;
  });
  const bool allTime = p == Period::AllTime;
  return LadderReply(
      rows, own, [](const Standing& s) { return OnlineRow(s, false); },
      [allTime](const Standing& s) { return OnlineRow(s, allTime); });
}

// A legends ladder for an account the device owns; any other asks see an empty ladder.
std::string ClashLadderReply(Store& store, const Form& req, Period p) {
  const auto account = WholeNumber(One(req, "mpb_user_id"));
  if (!account) throw BadRequest{"malformed mpb_user_id"};
  const std::string device = DeviceHashOf(req);
  Ladders ladders(store);
  ladders.ClosePeriods(store.NowMs());
  if (device.empty() || !ladders.OwnsAccount(*account, device)) return LadderReply({}, {}, ClashRow, ClashRow);
  const auto rows = ladders.Standings(Family::Legends, p, store.NowMs());
  return LadderReply(rows, IndexWhere(rows, [&](const Standing& s) { return s.accountId == *account; }), ClashRow,
                     ClashRow);
}

void RewardsCheck(Store& store, const Form& req, httplib::Response& res, Family f) {
  const std::string id = One(req, "boxing_device_id");
  const std::string device = DeviceHashOf(req);
  const std::string ladder = One(req, "ladder");
  if (ladder != "d" && ladder != "w" && ladder != "m" && ladder != "all") throw BadRequest{"ladder must be d, w, m or all"};
  Ladders ladders(store);
  ladders.ClosePeriods(store.NowMs());
  const auto won = device.empty() ? std::nullopt : ladders.Unclaimed(f, device, ladder);
  if (!won || won->empty()) return Reply(res, std::string(marker::kNoRewards), "text/plain; charset=utf-8");
  Reply(res, Dumped(RewardRecords(*won, store.AccountByDevice(device), id, f == Family::Legends)));
}

void RewardsClaim(Store& store, const Form& req, httplib::Response& res, Family f, int keepCopies) {
  const std::string device = DeviceHashOf(req);
  const auto ids = RewardIds(One(req, "reward_ids"));
  if (device.empty()) throw BadRequest{"missing boxing_device_id"};
  std::string why;
  const ClaimResult r = Ladders(store).Claim(f, device, ids, keepCopies, &why);
  if (r == ClaimResult::BadCopy) std::cerr << UtcText(store.NowMs()) << " claim refused: " << why << std::endl;
  Reply(res,
        r == ClaimResult::Claimed          ? "claimed"
        : r == ClaimResult::NoCopy         ? "no progress copy"
        : r == ClaimResult::BadCopy        ? "progress copy unreadable"
                                           : "nothing to claim",
        "text/plain; charset=utf-8");
}

}  // namespace

void GameServer::OnlineLadder(const Form& req, httplib::Response& res) {
  const auto p = PeriodOfLetter(One(req, "ladder"));
  if (!p) throw BadRequest{"ladder must be d, w or m"};
  Reply(res, OnlineLadderReply(store_, *p, One(req, "username")));
}

void GameServer::OnlineAllTimeLadder(const Form& req, httplib::Response& res) {
  Reply(res, OnlineLadderReply(store_, Period::AllTime, One(req, "username")));
}

void GameServer::ClashDailyLadder(const Form& req, httplib::Response& res) {
  Reply(res, ClashLadderReply(store_, req, Period::Day));
}
void GameServer::ClashWeeklyLadder(const Form& req, httplib::Response& res) {
  Reply(res, ClashLadderReply(store_, req, Period::Week));
}
void GameServer::ClashAllTimeLadder(const Form& req, httplib::Response& res) {
  Reply(res, ClashLadderReply(store_, req, Period::AllTime));
}

void GameServer::OnlineRewards(const Form& req, httplib::Response& res) {
  RewardsCheck(store_, req, res, Family::Online);
}

// With fields the device's legends rewards; with an empty form the legends reward table.
void GameServer::ClashRewards(const Form& req, httplib::Response& res) {
  if (req.Count("boxing_device_id") == 0 && req.Count("ladder") == 0)
    return Reply(res, Dumped(TableRecords(Ladders(store_).RewardTable(Family::Legends))));
  RewardsCheck(store_, req, res, Family::Legends);
}

void GameServer::OnlineRewardTable(const Form&, httplib::Response& res) {
  Reply(res, Dumped(TableRecords(Ladders(store_).RewardTable(Family::Online))));
}

void GameServer::OnlineClaim(const Form& req, httplib::Response& res) {
  RewardsClaim(store_, req, res, Family::Online, limits_.keepCopies);
}
void GameServer::ClashClaim(const Form& req, httplib::Response& res) {
  RewardsClaim(store_, req, res, Family::Legends, limits_.keepCopies);
}

void GameServer::ClashMenu(const Form& req, httplib::Response& res) {
  const auto account = WholeNumber(One(req, "mpb_user_id"));
  if (!account) throw BadRequest{"malformed mpb_user_id"};
  const std::string device = DeviceHashOf(req);
  Ladders ladders(store_);
  const std::int64_t now = store_.NowMs();
  const auto event = ladders.CurrentEvent(now);
  json user = json::array(), events = json::array();
  if (!device.empty() && ladders.OwnsAccount(*account, device)) {
    const auto rows = ladders.Standings(Family::Legends, Period::AllTime, now);
    const auto own = IndexWhere(rows, [&](const Standing& s) { return s.accountId == *account; });
    if (own)
      user.push_back({{"id", *account},
                      {"mpb_user_id", *account},
                      {"cwl_total_wins", rows[*own].wins},
                      {"cwl_total_lost", rows[*own].lost},
                      {"cwl_total_points", rows[*own].points}});
    for (const LegendsEntry& e : event)
      events.push_back({{"id", e.id},
                        {"category", e.category},
                        {"points", e.points},
                        {"fighter", e.fighter},
                        {"location", e.location},
                        {"cwl_event_date", e.date},
                        {"event_week", e.week}});
  }
  Reply(res, Dumped(user) + Dumped(events));
}

void GameServer::ClashFight(const Form& req, httplib::Response& res) {
  const auto account = WholeNumber(One(req, "mpb_user_id"));
  const auto status = WholeNumber(One(req, "fight_status"));
  const std::string category = One(req, "category");
  if (!account || !status || (*status != 0 && *status != 1)) throw BadRequest{"malformed result"};
  const std::string device = DeviceHashOf(req);
  const bool counted = !device.empty() && Ladders(store_).RecordClashFight(*account, device, *status == 1, category,
                                                                          std::int64_t{limits_.resultIntervalS} * 1000);
  Reply(res, counted ? "ok" : "refused", "text/plain; charset=utf-8");
}

}  // namespace server
