#include "Ladders.h"

#include <algorithm>
#include <chrono>

#include "online/wire/LadderRewards.h"

namespace server {

namespace {

using namespace std::chrono;

constexpr std::int64_t kCloseLock = 2;
constexpr int kMaxCatchUp = 400;  // periods one close may work through after a long quiet spell

const char* FamilyName(Family f) { return f == Family::Online ? "mp" : "cwl"; }

std::string DayText(sys_days d) {
  const year_month_day ymd(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u 00:00:00", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

sys_days DayOf(std::int64_t ms) { return floor<days>(sys_time<milliseconds>(milliseconds(ms))); }

sys_days ParseDay(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d);
  return sys_days(year(y) / month(m) / day(d));
}

// The start of the period holding day d, and the start of the next one.
std::pair<sys_days, sys_days> Bounds(Period p, sys_days d) {
  switch (p) {
    case Period::Day:
      return {d, d + days(1)};
    case Period::Week: {
      const sys_days start = d - (weekday(d) - Sunday);
      return {start, start + days(7)};
    }
    case Period::Month: {
      const year_month ym = year_month_day(d).year() / year_month_day(d).month();
      return {sys_days(ym / 1), sys_days((ym + months(1)) / 1)};
    }
    case Period::AllTime:
      break;
  }
  return {sys_days(year(1970) / 1 / 1), sys_days(year(9999) / 1 / 1)};
}

std::vector<TableEntry> TableOf(Database& db, Family f) {
  std::vector<TableEntry> out;
  for (const auto& r : db.Query(
           "SELECT ladder, position, reward_name, amount_name FROM reward_table WHERE family = ? ORDER BY ord",
           {std::string(FamilyName(f))}))
    out.push_back({r.Text(0), r.Int(1), r.Text(2), r.Text(3)});
  return out;
}

std::vector<Standing> StandingsIn(Database& db, Family f, const PeriodRange& range, bool allTime) {
  std::vector<Standing> out;
  std::vector<SqlRow> rows;
  if (f == Family::Online && allTime) {
    rows = db.Query(
        "SELECT id, username, '', total_wins, total_lost, total_mxp, belts_won FROM accounts "
        "WHERE total_wins + total_lost > 0 ORDER BY total_mxp DESC, total_wins DESC, total_lost ASC, username_key");
  } else if (f == Family::Online) {
    rows = db.Query(
        "SELECT a.id, a.username, '', SUM(f.won), COUNT(*) - SUM(f.won), SUM(f.mxp), "
        "(SELECT COUNT(*) FROM belts b WHERE b.account_id = a.id AND b.won_at >= ? AND b.won_at < ?) "
        "FROM fights f JOIN accounts a ON a.id = f.account_id WHERE f.fought_at >= ? AND f.fought_at < ? "
        "GROUP BY a.id, a.username, a.username_key "
        "ORDER BY SUM(f.mxp) DESC, SUM(f.won) DESC, COUNT(*) - SUM(f.won) ASC, a.username_key",
        {range.start, range.end, range.start, range.end});
  } else {
    rows = db.Query(
        "SELECT a.id, a.username, MAX(substr(c.fought_at, 1, 10)), SUM(c.won), COUNT(*) - SUM(c.won), "
        "SUM(c.points), 0 FROM cwl_fights c JOIN accounts a ON a.id = c.account_id "
        "WHERE c.fought_at >= ? AND c.fought_at < ? GROUP BY a.id, a.username, a.username_key "
        "ORDER BY SUM(c.points) DESC, SUM(c.won) DESC, COUNT(*) - SUM(c.won) ASC, a.username_key",
        {range.start, range.end});
  }
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back({r.Int(0), r.Text(1), r.Text(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6)});
  return out;
}

std::optional<std::int64_t> AccountOf(Database& db, const std::string& deviceHash) {
  const auto rows = db.Query("SELECT id FROM accounts WHERE device_hash = ?", {deviceHash});
  if (rows.empty()) return std::nullopt;
  return rows.front().Int(0);
}

}  // namespace

PeriodRange PeriodAt(Period p, std::int64_t ms) {
  const auto [start, end] = Bounds(p, DayOf(ms));
  return {DayText(start), DayText(end)};
}

char LadderLetter(Period p) { return p == Period::Day ? 'd' : p == Period::Week ? 'w' : 'm'; }

std::optional<Period> PeriodOfLetter(std::string_view letter) {
  if (letter == "d") return Period::Day;
  if (letter == "w") return Period::Week;
  if (letter == "m") return Period::Month;
  return std::nullopt;
}

std::vector<Standing> Ladders::Standings(Family f, Period p, std::int64_t nowMs) {
  std::vector<Standing> out;
  store_.Reading([&](Database& db) { out = StandingsIn(db, f, PeriodAt(p, nowMs), p == Period::AllTime); });
  return out;
}

int Ladders::ClosePeriods(std::int64_t nowMs) {
  int closed = 0;
  const sys_days today = DayOf(nowMs);
  const std::string nowText = UtcText(nowMs);
  struct Ladder {
    Family family;
    Period period;
  };
  for (const Ladder l : {Ladder{Family::Online, Period::Day}, Ladder{Family::Online, Period::Week},
                         Ladder{Family::Online, Period::Month}, Ladder{Family::Legends, Period::Day},
                         Ladder{Family::Legends, Period::Week}}) {
    const std::string family = FamilyName(l.family), letter(1, LadderLetter(l.period));
    const sys_days current = Bounds(l.period, today).first;
    // A cheap look first: most requests find nothing to close and take no lock.
    std::string last;
    store_.Reading([&](Database& db) {
      last = db.Query("SELECT COALESCE(MAX(period_start), '') FROM period_closes WHERE family = ? AND ladder = ?",
                      {family, letter})
                 .front()
                 .Text(0);
    });
    if (!last.empty() && Bounds(l.period, ParseDay(last)).second >= current) continue;
    store_.Transact([&](Database& db) {
      db.LockExclusive(kCloseLock);  // another process may be closing the same periods
      const std::string lastNow =
          db.Query("SELECT COALESCE(MAX(period_start), '') FROM period_closes WHERE family = ? AND ladder = ?",
                   {family, letter})
              .front()
              .Text(0);
      sys_days start = lastNow.empty() ? Bounds(l.period, current - days(1)).first
                                       : Bounds(l.period, ParseDay(lastNow)).second;
      const std::vector<TableEntry> table = TableOf(db, l.family);
      for (int n = 0; start < current && n < kMaxCatchUp; ++n) {
        const auto [from, to] = Bounds(l.period, start);
        const PeriodRange range{DayText(from), DayText(to)};
        const std::vector<Standing> places = StandingsIn(db, l.family, range, false);
        for (std::size_t place = 0; place < places.size(); ++place) {
          for (const TableEntry& e : table) {
            if (e.ladder != letter || e.position != static_cast<std::int64_t>(place + 1)) continue;
            db.Exec(
                "INSERT INTO rewards_won (id, family, account_id, ladder, period_start, place, reward_name, "
                "amount_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {store_.NewRowId("rewards_won"), family, places[place].accountId, letter, range.start,
                 static_cast<std::int64_t>(place + 1), e.rewardName, e.amountName});
          }
        }
        db.Exec("INSERT INTO period_closes (family, ladder, period_start, closed_at) VALUES (?, ?, ?, ?)",
                {family, letter, range.start, nowText});
        ++closed;
        start = to;
      }
    });
  }
  return closed;
}

bool Ladders::SetRewardTable(Family f, const std::vector<TableEntry>& entries, std::string& error) {
  if (entries.size() > kMaxRewardTable) {
    error = "at most " + std::to_string(kMaxRewardTable) + " entries";
    return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TableEntry& e = entries[i];
    const std::string where = "entry " + std::to_string(i + 1) + ": ";
    if (e.ladder != "d" && e.ladder != "w" && (e.ladder != "m" || f == Family::Legends)) {
      error = where + "ladder must be d, w" + (f == Family::Online ? " or m" : "");
      return false;
    }
    if (e.position < 1 || e.position > static_cast<std::int64_t>(kMaxLadderRows)) {
      error = where + "position must be 1 to " + std::to_string(kMaxLadderRows);
      return false;
    }
    if (!online::wire::IsRewardKind(e.rewardName) || !online::wire::IsRewardAmount(e.rewardName, e.amountName)) {
      error = where + "unknown reward kind or amount out of range";
      return false;
    }
  }
  store_.Transact([&](Database& db) {
    const std::string family = FamilyName(f);
    db.Exec("DELETE FROM reward_table WHERE family = ?", {family});
    for (std::size_t i = 0; i < entries.size(); ++i)
      db.Exec(
          "INSERT INTO reward_table (family, ord, ladder, position, reward_name, amount_name) VALUES (?, ?, ?, ?, ?, ?)",
          {family, static_cast<std::int64_t>(i), entries[i].ladder, entries[i].position, entries[i].rewardName,
           entries[i].amountName});
  });
  return true;
}

std::vector<TableEntry> Ladders::RewardTable(Family f) {
  std::vector<TableEntry> out;
  store_.Reading([&](Database& db) { out = TableOf(db, f); });
  return out;
}

std::optional<std::vector<WonReward>> Ladders::Unclaimed(Family f, const std::string& deviceHash,
                                                         const std::string& ladder) {
  std::optional<std::vector<WonReward>> out;
  store_.Reading([&](Database& db) {
    const auto account = AccountOf(db, deviceHash);
    if (!account) return;
    out.emplace();
    for (const auto& r : db.Query(
             "SELECT id, ladder, reward_name, amount_name FROM rewards_won WHERE account_id = ? AND family = ? "
             "AND claimed_at IS NULL AND (? = 'all' OR ladder = ?) ORDER BY period_start, place, id",
             {*account, std::string(FamilyName(f)), ladder, ladder}))
      out->push_back({r.Int(0), r.Text(1), r.Text(2), r.Text(3)});
  });
  return out;
}

ClaimResult Ladders::Claim(Family f, const std::string& deviceHash, const std::vector<std::int64_t>& ids,
                           int keepCopies, std::string* why) {
  ClaimResult result = ClaimResult::NothingToClaim;
  store_.Transact([&](Database& db) {
    result = ClaimResult::NothingToClaim;
    const auto account = AccountOf(db, deviceHash);
    if (!account) return;
    std::vector<std::int64_t> own;
    std::vector<online::wire::RewardCredit> credits;
    for (const std::int64_t id : ids) {
      if (std::find(own.begin(), own.end(), id) != own.end()) continue;
      const auto rows = db.Query(
          "SELECT reward_name, amount_name FROM rewards_won WHERE id = ? AND account_id = ? AND family = ? "
          "AND claimed_at IS NULL",
          {id, *account, std::string(FamilyName(f))});
      if (rows.empty()) continue;
      own.push_back(id);
      credits.push_back({rows.front().Text(0), rows.front().Text(1)});
    }
    if (own.empty()) return;
    const auto copy = db.Query(
        "SELECT game_progress, fighters, others FROM progress_copies WHERE device_hash = ? ORDER BY seq DESC LIMIT 1",
        {deviceHash});
    // Without a copy to credit, the rewards stay unclaimed for a later claim.
    if (copy.empty()) {
      result = ClaimResult::NoCopy;
      return;
    }
    std::string error;
    const auto credited = online::wire::CreditGameProgress(copy.front().Text(0), credits, error);
    if (!credited) {
      if (why) *why = error;
      result = ClaimResult::BadCopy;
      return;
    }
    const std::string now = UtcText(store_.NowMs());
    for (const std::int64_t id : own) db.Exec("UPDATE rewards_won SET claimed_at = ? WHERE id = ?", {now, id});
    store_.InsertCopy(deviceHash, *credited, copy.front().Text(1), copy.front().Text(2), keepCopies);
    result = ClaimResult::Claimed;
  });
  return result;
}

std::int64_t Ladders::AddEvent(const std::string& date, std::int64_t week, const std::vector<std::string>& fighters,
                               const std::vector<std::int64_t>& points, const std::string& location) {
  static const char* kCategories[] = {"BRONZE", "SILVER", "GOLD"};
  std::int64_t id = 0;
  store_.Transact([&](Database& db) {
    id = 1 + db.Query("SELECT COALESCE(MAX(id), 0) FROM cwl_events").front().Int(0);
    for (std::size_t i = 0; i < 3; ++i)
      db.Exec(
          "INSERT INTO cwl_events (id, category, points, fighter, location, event_date, event_week) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          {id, std::string(kCategories[i]), points.at(i), fighters.at(i), location, date, week});
  });
  return id;
}

std::vector<LegendsEntry> Ladders::CurrentEvent(std::int64_t nowMs) {
  std::vector<LegendsEntry> out;
  const std::string today = UtcText(nowMs).substr(0, 10);
  store_.Reading([&](Database& db) {
    const auto newest = db.Query(
        "SELECT id FROM cwl_events WHERE event_date <= ? ORDER BY event_date DESC, id DESC LIMIT 1", {today});
    if (newest.empty()) return;
    for (const auto& r : db.Query(
             "SELECT id, points, event_week, category, fighter, location, event_date FROM cwl_events WHERE id = ? "
             "ORDER BY CASE category WHEN 'BRONZE' THEN 0 WHEN 'SILVER' THEN 1 ELSE 2 END",
             {newest.front().Int(0)}))
      out.push_back({r.Int(0), r.Int(1), r.Int(2), r.Text(3), r.Text(4), r.Text(5), r.Text(6)});
  });
  return out;
}

bool Ladders::OwnsAccount(std::int64_t accountId, const std::string& deviceHash) {
  bool owns = false;
  store_.Reading([&](Database& db) {
    owns = !db.Query("SELECT 1 FROM accounts WHERE id = ? AND device_hash = ?", {accountId, deviceHash}).empty();
  });
  return owns;
}

bool Ladders::RecordClashFight(std::int64_t accountId, const std::string& deviceHash, bool won,
                               const std::string& category, std::int64_t intervalMs) {
  const std::int64_t now = store_.NowMs();
  const std::vector<LegendsEntry> event = CurrentEvent(now);
  const auto entry =
      std::find_if(event.begin(), event.end(), [&](const LegendsEntry& e) { return e.category == category; });
  if (entry == event.end()) return false;
  bool counted = false;
  store_.Transact([&](Database& db) {
    counted = false;
    if (db.Query("SELECT 1 FROM accounts WHERE id = ? AND device_hash = ?", {accountId, deviceHash}).empty()) return;
    const auto last = db.Query("SELECT COALESCE(MAX(fought_at), '') FROM cwl_fights WHERE account_id = ?", {accountId});
    if (intervalMs > 0 && last.front().Text(0) > UtcText(now - intervalMs)) return;
    db.Exec(
        "INSERT INTO cwl_fights (id, account_id, event_id, fought_at, category, won, points) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {store_.NewRowId("cwl_fights"), accountId, entry->id, UtcText(now), category, std::int64_t{won ? 1 : 0},
         won ? entry->points : std::int64_t{0}});
    counted = true;
  });
  return counted;
}

}  // namespace server
