#pragma once
// Reading the game server's replies into the records of ServerRecords.h, one reader per endpoint
// (docs/game-server-protocol.md). The readers never write anything: the online components store
// what a reader gives them, and store nothing when its state is not Read.
//
// - Fields are filled by name through the platform's JSON reader; a missing or null field keeps its
//   empty default, so a null never has to be rewritten out of the text.
// - A list keeps at most GameServerMaxRecords records (200 unless set); the rest are dropped with a
//   warning, so no reply can make a screen build thousands of objects.
// - Text that is not a JSON array, and an empty list where item 0 is wanted, read as Unreadable, with
//   a redacted warning that never quotes the reply.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "online/GameServer.h"
#include "online/ServerRecords.h"
#include "platform/JsonRecords.h"

namespace online {

enum class ReplyState {
  Unreachable,  // failed or abandoned: empty text
  Marker,       // one of the endpoint's markers (in `marker`)
  Read,         // records read
  Unreadable,   // not the JSON the endpoint sends
};

template <class T>
struct Parsed {
  ReplyState state = ReplyState::Unreachable;
  std::string marker;
  T value{};
  bool read() const { return state == ReplyState::Read; }
};

int MaxRecords();

// The platform reader's record onto one of ours, field by field.
template <class R>
R FromJson(const eng::JsonRecord& json) {
  R r;
  R::Fields(r, [&json](std::string_view name, auto& member) {
    using M = std::remove_reference_t<decltype(member)>;
    if constexpr (std::is_same_v<M, std::string>) {
      member = json.GetString(name);
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
      member = json.GetInt(name);
    } else if constexpr (std::is_same_v<M, float>) {
      member = json.GetFloat(name);
    } else {
      member = json.FindInt(name);
    }
  });
  return r;
}

// The JSON records of `text`, bounded; none when the text is not a JSON array.
std::optional<std::vector<eng::JsonRecord>> ReadJsonArray(std::string_view text, std::string_view what);

template <class R>
std::optional<std::vector<R>> ReadList(std::string_view text, std::string_view what) {
  const auto json = ReadJsonArray(text, what);
  if (!json) return std::nullopt;
  std::vector<R> out;
  out.reserve(json->size());
  for (const eng::JsonRecord& j : *json) out.push_back(FromJson<R>(j));
  return out;
}

template <class R>
std::optional<R> ReadFirst(std::string_view text, std::string_view what) {
  auto list = ReadList<R>(text, what);
  if (!list || list->empty()) return std::nullopt;
  return std::move(list->front());
}

// get: marker "User does not exists", else item 0.
Parsed<UserProgress> ReadProgressCopy(const ServerReply& reply);
// mp_developer: whether the reply reads as the whole number 1.
bool ReadDeveloper(const ServerReply& reply);
// mp_misc: item 0's value, the published version.
Parsed<std::string> ReadVersion(const ServerReply& reply);

struct Login {
  AccountRank rank;
  UserInfo user;
};
// mp_sign login: empty text is Marker with an empty marker (nothing to do); "device cant be empty".
Parsed<Login> ReadLogin(const ServerReply& reply);
// mp_sign registration: one of its three markers; any other text Unreadable.
Parsed<bool> ReadRegistration(const ServerReply& reply);
// mp_update_user: Read with true only for the success marker; a known error marker as Marker.
Parsed<bool> ReadProfileEdit(const ServerReply& reply);

// mp_get_rewards, cwl_get_rewards with fields: the no-rewards marker, else the list.
Parsed<std::vector<Rewards>> ReadRewards(const ServerReply& reply);
Parsed<std::vector<CLASH_Rewards>> ReadClashRewards(const ServerReply& reply);
// mp_get_ladder_rewards, cwl_get_rewards without fields.
Parsed<std::vector<LeaderboardRewards>> ReadLadderRewards(const ServerReply& reply);

enum class LadderKind {
  Online,         // mp_get
  OnlineAllTime,  // mp_get_all_time
  Clash,          // cwl_get_daily_leaderboard, cwl_get_weekly_leaderboard
  ClashAllTime,   // cwl_get_all_time_leaderboard
};

template <class Own, class Board>
struct Ladder {
  bool noMatches = false;    // the ladder's no-match marker is in the reply
  bool emptyLadder = false;  // piece 1 holds "There are no matches in this ladder"
  std::vector<std::string> pieces;
  std::vector<Rank> rank;   // normal reply only
  std::vector<Own> own;     // normal reply only
  std::vector<Board> board;  // piece 2: normal reply, or a no-match reply of three pieces without emptyLadder
  bool boardRead = false;
};
using OnlineLadder = Ladder<PersonalLeaderboard, Leaderboard>;
using OnlineAllTimeLadder = Ladder<PersonalLeaderboard, LeaderboardGlobal>;
using ClashLadder = Ladder<PersonalClashLeaderboardData, GlobalClashLeaderboardData>;

// The split rule of a ladder for a reply, and whether it is a no-match reply.
bool LadderNoMatch(LadderKind kind, std::string_view text);
std::vector<std::string> SplitLadder(LadderKind kind, std::string_view text);

Parsed<OnlineLadder> ReadOnlineLadder(const ServerReply& reply);
Parsed<OnlineAllTimeLadder> ReadOnlineAllTimeLadder(const ServerReply& reply);
Parsed<ClashLadder> ReadClashLadder(LadderKind kind, const ServerReply& reply);

struct ClashMenu {
  std::vector<UserData> user;
  std::vector<EventData> events;
};
// cwl_main_menu: bracket-pair split, piece 0 UserData, piece 1 EventData.
Parsed<ClashMenu> ReadClashMenu(const ServerReply& reply);
// mp_random: item 0's user name; none when not arrived, failed or unreadable.
std::optional<std::string> ReadRandomName(const ServerReply& reply);
// claim_affiliate: every record.
Parsed<std::vector<ListRewards>> ReadAffiliate(const ServerReply& reply);

}  // namespace online
