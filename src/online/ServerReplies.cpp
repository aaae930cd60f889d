/*
 * Turns reply text into typed records plus a state the caller can branch on. A reader gives up on
 * a failed reply, compares the endpoint's markers where it has some, and only then parses, because
 * a marker is plain text that would otherwise count as unreadable JSON. Glued arrays are split
 * into pieces before parsing, and the JSON goes through ReadJsonArray, which checks and bounds it.
 * Nothing is kept between calls, so the readers can run in any order.
 */
#include "online/ServerReplies.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/Settings.h"

namespace online {

namespace {

constexpr int kDefaultMaxRecords = 200;

// The value stays at its empty default, so pieces that were read before the failure do not leak
// out.
template <class T>
Parsed<T> Unreadable() {
  Parsed<T> p;
  p.state = ReplyState::Unreadable;
  return p;
}

// read() is false for such a reply, so callers that care about markers have to look at the state.
template <class T>
Parsed<T> MarkerReply(std::string_view marker) {
  Parsed<T> p;
  p.state = ReplyState::Marker;
  p.marker = marker;
  return p;
}

template <class T>
Parsed<T> ReadReply(T value) {
  Parsed<T> p;
  p.state = ReplyState::Read;
  p.value = std::move(value);
  return p;
}

// The default Parsed has the state Unreachable. An empty JSON array still comes out as Read, which
// keeps "no records" apart from "no answer".
template <class R>
Parsed<std::vector<R>> ListReply(const ServerReply& reply) {
  if (reply.failed) return {};
  auto list = ReadList<R>(reply.text, reply.endpoint);
  if (!list) return Unreadable<std::vector<R>>();
  return ReadReply(std::move(*list));
}

// The marker has to be tested before ListReply, which would call it Unreadable. A failed reply
// falls through and becomes Unreachable there.
template <class R>
Parsed<std::vector<R>> RewardsReply(const ServerReply& reply) {
  if (!reply.failed && IsMarker(reply.text, marker::kNoRewards)) return MarkerReply<std::vector<R>>(marker::kNoRewards);
  return ListReply<R>(reply);
}

// Piece 0 is the rank, piece 1 the player's own rows, piece 2 the board. Three glued arrays give
// four pieces under the closing-bracket rule (the last a lone "]") and three under the
// bracket-pair rule, so the size tests ask for at least 3 and ignore the surplus.
template <class Own, class Board>
Parsed<Ladder<Own, Board>> LadderReply(LadderKind kind, const ServerReply& reply) {
  using L = Ladder<Own, Board>;
  if (reply.failed) return {};
  L ladder;
  ladder.noMatches = LadderNoMatch(kind, reply.text);
  ladder.pieces = SplitLadder(kind, reply.text);
  ladder.emptyLadder = ladder.pieces.size() > 1 && HasMarker(ladder.pieces[1], marker::kEmptyLadder);
  const std::string what = reply.endpoint;
  // A no-match reply still ends as Read, with the marker set beside it and rank and own left
  // empty. boardRead separates a board that came without rows from one that was not parsed.
  if (ladder.noMatches) {
    if (ladder.pieces.size() >= 3 && !ladder.emptyLadder) {
      auto board = ReadList<Board>(ladder.pieces[2], what);
      if (!board) return Unreadable<L>();
      ladder.board = std::move(*board);
      ladder.boardRead = true;
    }
    Parsed<L> p = ReadReply(std::move(ladder));
    // Taken from p.value, since ladder has just been moved into it.
    p.marker = p.value.emptyLadder ? marker::kEmptyLadder : marker::kNoMatches;
    return p;
  }
  if (ladder.pieces.size() < 3) return Unreadable<L>();
  auto rank = ReadList<Rank>(ladder.pieces[0], what);
  auto own = ReadList<Own>(ladder.pieces[1], what);
  auto board = ReadList<Board>(ladder.pieces[2], what);
  // The board may be empty, but rank and own may not: a Read ladder without noMatches therefore
  // has an item 0 in both.
  if (!rank || !own || !board || rank->empty() || own->empty()) return Unreadable<L>();
  ladder.rank = std::move(*rank);
  ladder.own = std::move(*own);
  ladder.board = std::move(*board);
  ladder.boardRead = true;
  return ReadReply(std::move(ladder));
}

}  // namespace

// At least 1, so a setting of 0 or -5 gives 1. A negative number would become a huge bound in the
// cast to std::size_t in ReadJsonArray.
int MaxRecords() { return std::max(1, eng::Settings::GetInt("GameServerMaxRecords", kDefaultMaxRecords)); }

std::optional<std::vector<eng::JsonRecord>> ReadJsonArray(std::string_view text, std::string_view what) {
  // Checked here first: the platform reader quotes malformed input in its warning, and a reply may
  // hold a device identifier or an e-mail address.
  std::size_t first = text.find_first_not_of(" \t\r\n");
  // The "[" test is needed beside accept, which also passes objects and bare values.
  if (first == std::string_view::npos || text[first] != '[' || !nlohmann::json::accept(text)) {
    LogWarning(std::string(what) + ": the reply is not a JSON array (" + std::to_string(text.size()) + " bytes)");
    return std::nullopt;
  }
  std::vector<eng::JsonRecord> records = eng::JsonRecords::Parse(text);
  const auto cap = static_cast<std::size_t>(MaxRecords());
  // With the cap at 200, a reply of 350 records keeps the first 200 in server order.
  if (records.size() > cap) {
    LogWarning(std::string(what) + ": " + std::to_string(records.size()) + " records, only the first " +
               std::to_string(cap) + " kept");
    records.resize(cap);
  }
  return records;
}

Parsed<UserProgress> ReadProgressCopy(const ServerReply& reply) {
  if (reply.failed) return {};
  if (IsMarker(reply.text, marker::kNoCopy)) return MarkerReply<UserProgress>(marker::kNoCopy);
  auto copy = ReadFirst<UserProgress>(reply.text, reply.endpoint);
  if (!copy) return Unreadable<UserProgress>();
  return ReadReply(std::move(*copy));
}

bool ReadDeveloper(const ServerReply& reply) {
  if (reply.failed) return false;
  // Read as a whole number: blanks and line breaks around it do not count.
  std::string_view t = reply.text;
  const std::size_t first = t.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  t = t.substr(first, t.find_last_not_of(" \t\r\n") + 1 - first);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The number must fill the whole trimmed text: " 1\n" passes, while "10", "1x" and "+1" do not.
  return ec == std::errc() && ptr == t.data() + t.size() && value == 1;
}

Parsed<std::string> ReadVersion(const ServerReply& reply) {
  if (reply.failed) return {};
  auto misc = ReadFirst<DB_MISC>(reply.text, reply.endpoint);
  if (!misc) return Unreadable<std::string>();
  return ReadReply(std::move(misc->value));
}

Parsed<Login> ReadLogin(const ServerReply& reply) {
  if (reply.failed) return {};
  // Tested before the split, because SplitClosingBracket turns an empty text into "]", which would
  // end as Unreadable.
  if (reply.text.empty()) return MarkerReply<Login>("");
  if (IsMarker(reply.text, marker::kNoAccount)) return MarkerReply<Login>(marker::kNoAccount);
  const std::vector<std::string> pieces = SplitClosingBracket(reply.text);
  // A single array also gives two pieces, the second a lone "]", so it passes here and is turned
  // down when piece 1 is parsed.
  if (pieces.size() < 2) return Unreadable<Login>();
  auto rank = ReadFirst<AccountRank>(pieces[0], reply.endpoint);
  auto user = ReadFirst<UserInfo>(pieces[1], reply.endpoint);
  if (!rank || !user) return Unreadable<Login>();
  return ReadReply(Login{std::move(*rank), std::move(*user)});
}

// Success is a marker too, so the state is Marker for all three known answers and the value alone
// tells whether the account was created. ReadProfileEdit differs: there success is Read.
Parsed<bool> ReadRegistration(const ServerReply& reply) {
  if (reply.failed) return {};
  for (const std::string_view m : {marker::kRegistered, marker::kAccountExists, marker::kFillAllFields}) {
    if (IsMarker(reply.text, m)) {
      Parsed<bool> p = MarkerReply<bool>(m);
      p.value = m == marker::kRegistered;
      return p;
    }
  }
  return Unreadable<bool>();
}

Parsed<bool> ReadProfileEdit(const ServerReply& reply) {
  if (reply.failed) return {};
  if (IsMarker(reply.text, marker::kUpdated)) return ReadReply(true);
  for (const std::string_view m : {marker::kEmailExists, marker::kUsernameExists, marker::kFillAllFields}) {
    if (IsMarker(reply.text, m)) return MarkerReply<bool>(m);
  }
  return Unreadable<bool>();
}

Parsed<std::vector<Rewards>> ReadRewards(const ServerReply& reply) { return RewardsReply<Rewards>(reply); }
Parsed<std::vector<CLASH_Rewards>> ReadClashRewards(const ServerReply& reply) {
  return RewardsReply<CLASH_Rewards>(reply);
}
Parsed<std::vector<LeaderboardRewards>> ReadLadderRewards(const ServerReply& reply) {
  return ListReply<LeaderboardRewards>(reply);
}

// The all-time online and the daily or weekly clash ladders are recognised by the longer
// empty-ladder text, the other two by "No matches".
bool LadderNoMatch(LadderKind kind, std::string_view text) {
  const bool byEmptyMarker = kind == LadderKind::OnlineAllTime || kind == LadderKind::Clash;
  return HasMarker(text, byEmptyMarker ? marker::kEmptyLadder : marker::kNoMatches);
}

// Online always uses the closing-bracket rule and Clash always the bracket-pair rule. The all-time
// kinds change with the reply, in opposite ways: a no-match reply is split by bracket pairs for
// OnlineAllTime and by closing brackets for ClashAllTime.
std::vector<std::string> SplitLadder(LadderKind kind, std::string_view text) {
  const bool noMatch = LadderNoMatch(kind, text);
  bool closing = true;
  switch (kind) {
    case LadderKind::Online: closing = true; break;
    case LadderKind::OnlineAllTime: closing = !noMatch; break;
    case LadderKind::Clash: closing = false; break;
    case LadderKind::ClashAllTime: closing = noMatch; break;
  }
  return closing ? SplitClosingBracket(text) : SplitBracketPair(text);
}

Parsed<OnlineLadder> ReadOnlineLadder(const ServerReply& reply) {
  return LadderReply<PersonalLeaderboard, Leaderboard>(LadderKind::Online, reply);
}
Parsed<OnlineAllTimeLadder> ReadOnlineAllTimeLadder(const ServerReply& reply) {
  return LadderReply<PersonalLeaderboard, LeaderboardGlobal>(LadderKind::OnlineAllTime, reply);
}
Parsed<ClashLadder> ReadClashLadder(LadderKind kind, const ServerReply& reply) {
  return LadderReply<PersonalClashLeaderboardData, GlobalClashLeaderboardData>(kind, reply);
}

// Both arrays must be there, but either may be empty: "[][]" splits into "[]" and "[]" and reads
// as a menu without user or events.
Parsed<ClashMenu> ReadClashMenu(const ServerReply& reply) {
  if (reply.failed) return {};
  const std::vector<std::string> pieces = SplitBracketPair(reply.text);
  if (pieces.size() < 2) return Unreadable<ClashMenu>();
  auto user = ReadList<UserData>(pieces[0], reply.endpoint);
  auto events = ReadList<EventData>(pieces[1], reply.endpoint);
  if (!user || !events) return Unreadable<ClashMenu>();
  return ReadReply(ClashMenu{std::move(*user), std::move(*events)});
}

std::optional<std::string> ReadRandomName(const ServerReply& reply) {
  if (reply.failed) return std::nullopt;
  auto name = ReadFirst<RandomName>(reply.text, reply.endpoint);
  if (!name) return std::nullopt;
  return std::move(name->username);
}

Parsed<std::vector<ListRewards>> ReadAffiliate(const ServerReply& reply) { return ListReply<ListRewards>(reply); }

}  // namespace online
