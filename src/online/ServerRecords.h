#pragma once
// The game server's reply records (docs/game-server-protocol.md, "Records"): plain structs with
// typed fields and their empty defaults. Each lists its fields once, by wire name, in `Fields`, which
// the client's reader fills from JSON and the game server writes from; free of engine includes.
//
// `Fields(record, visit)` calls visit(name, member) for every field in order, with the member as
// std::string, std::int32_t, float or std::optional<std::int32_t>.
//
// Ladder rows carry no device identifier, e-mail address or account id: those fields are not
// declared, so the reader drops them when a server sends them.
#include <cstdint>
#include <optional>
#include <string>

namespace online {

struct UserProgress {
  std::string DeviceID, GameProgress, Fighters, Others;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("DeviceID", r.DeviceID);
    v("GameProgress", r.GameProgress);
    v("Fighters", r.Fighters);
    v("Others", r.Others);
  }
};

struct DB_MISC {
  std::string type, value;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("type", r.type);
    v("value", r.value);
  }
};

// Piece 0 of the login reply: the place as text.
struct AccountRank {
  std::string rank;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("rank", r.rank);
  }
};

// The login's user record: the union of what the lobby and the account panel read.
struct UserInfo {
  std::int32_t id = 0;
  std::string boxing_device_id, username, email, fighter_name, belts_won;
  std::int32_t total_wins = 0, total_lost = 0, total_mxp = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("id", r.id);
    v("boxing_device_id", r.boxing_device_id);
    v("username", r.username);
    v("email", r.email);
    v("fighter_name", r.fighter_name);
    v("belts_won", r.belts_won);
    v("total_wins", r.total_wins);
    v("total_lost", r.total_lost);
    v("total_mxp", r.total_mxp);
  }
};

struct Rewards {
  std::int32_t mpb_rewards_won_id = 0;
  std::string reward_name, amount_name, ladder, belts_won;
  std::int32_t total_mxp = 0;
  std::string boxing_device_id;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("mpb_rewards_won_id", r.mpb_rewards_won_id);
    v("reward_name", r.reward_name);
    v("amount_name", r.amount_name);
    v("ladder", r.ladder);
    v("belts_won", r.belts_won);
    v("total_mxp", r.total_mxp);
    v("boxing_device_id", r.boxing_device_id);
  }
};

struct CLASH_Rewards : Rewards {
  std::int32_t boxing_cwl_rewards_won_id = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("boxing_cwl_rewards_won_id", r.boxing_cwl_rewards_won_id);
    Rewards::Fields(r, v);
  }
};

struct LeaderboardRewards {
  std::string ladder, position, reward_name, amount_name;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("ladder", r.ladder);
    v("position", r.position);
    v("reward_name", r.reward_name);
    v("amount_name", r.amount_name);
  }
};

// Piece 0 of a ladder reply: the player's place, 0 when none.
struct Rank {
  std::int32_t rank = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("rank", r.rank);
  }
};

struct Leaderboard {
  std::string username;
  std::int32_t belts_won = 0, total_fights_won = 0, total_fights_lost = 0;
  float win_rate = 0.0f;
  std::int32_t total_mxp = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("username", r.username);
    v("belts_won", r.belts_won);
    v("total_fights_won", r.total_fights_won);
    v("total_fights_lost", r.total_fights_lost);
    v("win_rate", r.win_rate);
    v("total_mxp", r.total_mxp);
  }
};
using PersonalLeaderboard = Leaderboard;

struct LeaderboardGlobal {
  std::string username;
  std::int32_t belts_won = 0, total_wins = 0, total_lost = 0;
  float win_rate = 0.0f;
  std::int32_t total_mxp = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("username", r.username);
    v("belts_won", r.belts_won);
    v("total_wins", r.total_wins);
    v("total_lost", r.total_lost);
    v("win_rate", r.win_rate);
    v("total_mxp", r.total_mxp);
  }
};

struct ClashLeaderboardData {
  std::string username, fight_date;
  std::int32_t cwl_total_wins = 0, cwl_total_lost = 0, cwl_total_points = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("username", r.username);
    v("fight_date", r.fight_date);
    v("cwl_total_wins", r.cwl_total_wins);
    v("cwl_total_lost", r.cwl_total_lost);
    v("cwl_total_points", r.cwl_total_points);
  }
};
using PersonalClashLeaderboardData = ClashLeaderboardData;
using GlobalClashLeaderboardData = ClashLeaderboardData;

struct UserData {
  std::int32_t id = 0, mpb_user_id = 0, cwl_total_wins = 0, cwl_total_lost = 0, cwl_total_points = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("id", r.id);
    v("mpb_user_id", r.mpb_user_id);
    v("cwl_total_wins", r.cwl_total_wins);
    v("cwl_total_lost", r.cwl_total_lost);
    v("cwl_total_points", r.cwl_total_points);
  }
};

struct EventData {
  std::int32_t id = 0;
  std::string category;
  std::int32_t points = 0;
  std::string fighter, location, cwl_event_date;
  std::int32_t event_week = 0;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("id", r.id);
    v("category", r.category);
    v("points", r.points);
    v("fighter", r.fighter);
    v("location", r.location);
    v("cwl_event_date", r.cwl_event_date);
    v("event_week", r.event_week);
  }
};

struct RandomName {
  std::string username;
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("username", r.username);
  }
};

struct ListRewards {
  std::optional<std::int32_t> total_reward;  // none: nothing earned yet
  template <class R, class V>
  static void Fields(R& r, V&& v) {
    v("total_reward", r.total_reward);
  }
};

}  // namespace online
