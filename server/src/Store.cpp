/*
 * Keeps accounts, fight results, belts, progress copies, published values, developers and offer
 * gold in one database. Public methods run their SQL inside Write, a transaction that is repeated
 * when the database asks for it, or inside Read, which only takes the lock. Both hold the same
 * mutex, so threads share the one connection in turn. AccountWhere, NewId and InsertCopy take no
 * lock themselves and belong inside such a callback. Migrate has to run before the rest, since it
 * creates the tables.
 */
#include "Store.h"

#include <chrono>
#include <climits>
#include <ctime>

#include "Crypto.h"
#include "online/wire/AccountRules.h"

namespace server {

namespace {

// ToAccount reads these by position, so a column added or moved here must be added or moved there
// too.
constexpr const char* kAccountColumns =
    "id, username, email, fighter_name, total_wins, total_lost, total_mxp, win_streak, belts_won";

Account ToAccount(const SqlRow& r) {
  Account a;
  a.id = r.Int(0);
  a.username = r.Text(1);
  a.email = r.Text(2);
  a.fighterName = r.Text(3);
  a.totalWins = r.Int(4);
  a.totalLost = r.Int(5);
  a.totalMxp = r.Int(6);
  a.winStreak = r.Int(7);
  a.beltsWon = r.Int(8);
  return a;
}

ProgressCopy ToCopy(const SqlRow& r) {
  return ProgressCopy{r.Int(0), r.Int(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5)};
}

// The order is that of the fields ToCopy fills by position.
constexpr const char* kCopyColumns = "id, seq, uploaded_at, game_progress, fighters, others";

}  // namespace

// Whole seconds in UTC, the rest of the milliseconds dropped: 1999 gives "1970-01-01 00:00:01".
// The fixed width makes text order the same as time order.
std::string UtcText(std::int64_t ms) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

Store::Store(std::unique_ptr<Database> db) : db_(std::move(db)) {
  // Wall clock in milliseconds since 1970. NowText, RecordFight and RecordBelt take their time
  // from here.
  nowMs_ = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

// Runs f between Begin and Commit and returns its result; an early return from f commits as well.
// When a DbError is marked retry, at Commit too, the work is rolled back and f runs again, up to
// five times in all. So f must bear repeating: build results inside it instead of adding to
// captured variables. It must use db_ directly, as a nested Write would begin a second transaction
// on the same connection.
template <class F>
auto Store::Write(F&& f) {
  std::lock_guard lock(mutex_);
  for (int attempt = 1;; ++attempt) {
    db_->Begin();
    try {
      if constexpr (std::is_void_v<decltype(f())>) {
        f();
        db_->Commit();
        return;
      } else {
        auto result = f();
        db_->Commit();
        return result;
      }
    } catch (const DbError& e) {
      db_->Rollback();
      if (!e.retry || attempt >= 5) throw;
    } catch (...) {
      db_->Rollback();
      throw;
    }
  }
}

// Opens no transaction, so two queries in one f may see different states when another process
// writes between them.
template <class F>
auto Store::Read(F&& f) {
  std::lock_guard lock(mutex_);
  return f();
}

std::string Store::NowText() const { return UtcText(nowMs_()); }

// Each migration has its own transaction, shared by its script and the row that records it: a
// failing one is not recorded, and the earlier ones stay. The result counts those run by this
// call, 0 when the database is up to date.
int Store::Migrate() {
  int applied = 0;
  for (const Migration& m : BuiltInMigrations()) {
    const bool ran = Write([&] {
      db_->LockExclusive(1);  // another process may be migrating the same database
      db_->ExecScript(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
          "applied_at TEXT NOT NULL)");
      if (!db_->Query("SELECT version FROM schema_migrations WHERE version = ?", {std::int64_t{m.version}}).empty())
        return false;
      db_->ExecScript(m.sql);
      db_->Exec("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                {std::int64_t{m.version}, m.name, NowText()});
      return true;
    });
    if (ran) ++applied;
  }
  return applied;
}

// The column is pasted into the SQL, so it must be a fixed name from the code; only the value is
// bound.
std::optional<Account> Store::AccountWhere(const std::string& column, const SqlValue& value) {
  const auto rows =
      db_->Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + column + " = ?", {value});
  if (rows.empty()) return std::nullopt;
  return ToAccount(rows.front());
}

std::optional<Account> Store::AccountByDevice(const std::string& deviceHash) {
  return Read([&] { return AccountWhere("device_hash", deviceHash); });
}

// One more than the accounts with strictly more experience, so equals share a place: totals 50,
// 30, 30, 10 rank 1, 2, 2, 4. The total is the one in the account passed in, not read afresh.
std::int64_t Store::Rank(const Account& account) {
  return Read([&] {
    return 1 + db_->Query("SELECT COUNT(*) FROM accounts WHERE total_mxp > ?", {account.totalMxp}).front().Int(0);
  });
}

// Call it in the transaction that inserts the row. The table name goes into the SQL as it is and
// must come from the code.
std::int64_t Store::NewId(const std::string& table) {
  // Random ids that fit the game's 32-bit integer fields; a clash is drawn again.
  for (;;) {
    const std::int64_t id = RandomBetween(1, INT32_MAX);
    if (db_->Query("SELECT id FROM " + table + " WHERE id = ?", {id}).empty()) return id;
  }
}

WriteResult Store::Register(const std::string& deviceHash, const std::string& username, const std::string& email,
                            std::int64_t* idOut) {
  try {
    return Write([&] {
      // The folded forms are what is compared and kept unique, while the text as given is stored
      // beside them for display. A device that already has an account gets Taken as well.
      const std::string nameKey = online::wire::FoldCase(username), emailKey = online::wire::FoldCase(email);
      if (!db_->Query("SELECT id FROM accounts WHERE device_hash = ? OR username_key = ? OR email_key = ?",
                      {deviceHash, nameKey, emailKey})
               .empty())
        return WriteResult::Taken;
      const std::int64_t id = NewId("accounts");
      db_->Exec(
          "INSERT INTO accounts (id, device_hash, username, username_key, email, email_key, created_at) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          {id, deviceHash, username, nameKey, email, emailKey, NowText()});
      if (idOut) *idOut = id;
      return WriteResult::Done;
    });
  } catch (const DbError& e) {
    if (e.uniqueViolation) return WriteResult::Taken;  // another process won the race
    throw;
  }
}

// Shared by username and email. Both column names are pasted into the SQL and must be constants;
// keyColumn has to be the folded partner of column, as the two are written together.
WriteResult Store::ChangeUnique(const std::string& deviceHash, const std::string& column, const std::string& value,
                                const std::string& keyColumn) {
  try {
    return Write([&] {
      const auto account = AccountWhere("device_hash", deviceHash);
      if (!account) return WriteResult::NoAccount;
      const std::string key = online::wire::FoldCase(value);
      // The account's own row is left out, so a user may change the spelling of a name that folds
      // to the same key.
      if (!db_->Query("SELECT id FROM accounts WHERE " + keyColumn + " = ? AND id <> ?", {key, account->id}).empty())
        return WriteResult::Taken;
      db_->Exec("UPDATE accounts SET " + column + " = ?, " + keyColumn + " = ? WHERE id = ?",
                {value, key, account->id});
      return WriteResult::Done;
    });
  } catch (const DbError& e) {
    if (e.uniqueViolation) return WriteResult::Taken;
    throw;
  }
}

WriteResult Store::ChangeUsername(const std::string& deviceHash, const std::string& username) {
  return ChangeUnique(deviceHash, "username", username, "username_key");
}

WriteResult Store::ChangeEmail(const std::string& deviceHash, const std::string& email) {
  return ChangeUnique(deviceHash, "email", email, "email_key");
}

WriteResult Store::ChangeFighterName(const std::string& deviceHash, const std::string& fighterName) {
  return Write([&] {
    // Fighter names need not be unique, so one UPDATE does it, and no matching row means the
    // device has no account.
    return db_->Exec("UPDATE accounts SET fighter_name = ? WHERE device_hash = ?", {fighterName, deviceHash}) > 0
               ? WriteResult::Done
               : WriteResult::NoAccount;
  });
}

std::optional<std::string> Store::RandomUsername() {
  return Read([&]() -> std::optional<std::string> {
    // Ids are uniform random, so the first id at or after a random point is a fair draw that the
    // primary key finds without reading the whole table.
    auto rows =
        db_->Query("SELECT username FROM accounts WHERE id >= ? ORDER BY id LIMIT 1", {RandomBetween(1, INT32_MAX)});
    // The random point lay above the highest id, so the draw wraps round to the lowest. Still no
    // row means there are no accounts.
    if (rows.empty()) rows = db_->Query("SELECT username FROM accounts ORDER BY id LIMIT 1");
    if (rows.empty()) return std::nullopt;
    return rows.front().Text(0);
  });
}

std::optional<ProgressCopy> Store::LatestCopy(const std::string& deviceHash) {
  return Read([&]() -> std::optional<ProgressCopy> {
    const auto rows = db_->Query(
        std::string("SELECT ") + kCopyColumns + " FROM progress_copies WHERE device_hash = ? ORDER BY seq DESC LIMIT 1",
        {deviceHash});
    if (rows.empty()) return std::nullopt;
    return ToCopy(rows.front());
  });
}

std::vector<ProgressCopy> Store::Copies(const std::string& deviceHash) {
  return Read([&] {
    std::vector<ProgressCopy> out;
    for (const auto& r : db_->Query(
             std::string("SELECT ") + kCopyColumns + " FROM progress_copies WHERE device_hash = ? ORDER BY seq DESC",
             {deviceHash}))
      out.push_back(ToCopy(r));
    return out;
  });
}

void Store::PutCopy(const std::string& deviceHash, const std::string& gameProgress, const std::string& fighters,
                    const std::string& others, int keep) {
  Write([&] { InsertCopy(deviceHash, gameProgress, fighters, others, keep); });
}

// Adds a copy as the newest and prunes the oldest, inside the caller's transaction, so a failure
// leaves the earlier copies as they were.
void Store::InsertCopy(const std::string& deviceHash, const std::string& gameProgress, const std::string& fighters,
                       const std::string& others, int keep) {
  // Numbers count up per device from 1. The newest copy is never pruned here, so the maximum does
  // not fall back and a number is not given twice.
  const std::int64_t seq =
      db_->Query("SELECT COALESCE(MAX(seq), 0) FROM progress_copies WHERE device_hash = ?", {deviceHash})
          .front()
          .Int(0) +
      1;
  db_->Exec(
      "INSERT INTO progress_copies (id, device_hash, seq, uploaded_at, game_progress, fighters, others) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {NewId("progress_copies"), deviceHash, seq, NowText(), gameProgress, fighters, others});
  // With seq 7 and keep 3, copies up to 4 go and 5, 6 and 7 stay. A keep of 0 or less counts as 1,
  // so the copy just written survives.
  db_->Exec("DELETE FROM progress_copies WHERE device_hash = ? AND seq <= ?", {deviceHash, seq - std::max(keep, 1)});
}

// For callers with SQL of their own, all in one transaction. An exception from f undoes its work,
// and f may run more than once, as in Write.
void Store::Transact(const std::function<void(Database&)>& f) {
  Write([&] { f(*db_); });
}

// Gives f the database under the lock but without a transaction: a write made here would stand
// alone and not be rolled back with the rest.
void Store::Reading(const std::function<void(Database&)>& f) {
  Read([&] { f(*db_); });
}

// Brings an old copy back by adding its contents as the newest, so the copies after it are kept
// until pruning reaches them. The device is part of the lookup, and the id of another device's
// copy gives false.
bool Store::RestoreCopy(const std::string& deviceHash, std::int64_t copyId, int keep) {
  std::optional<ProgressCopy> copy = Read([&]() -> std::optional<ProgressCopy> {
    const auto rows =
        db_->Query(std::string("SELECT ") + kCopyColumns + " FROM progress_copies WHERE device_hash = ? AND id = ?",
                   {deviceHash, copyId});
    if (rows.empty()) return std::nullopt;
    return ToCopy(rows.front());
  });
  if (!copy) return false;
  // Read has released the lock by now, which PutCopy takes again. The contents are in memory, so
  // it does not matter if the old row is pruned in between.
  PutCopy(deviceHash, copy->gameProgress, copy->fighters, copy->others, keep);
  return true;
}

std::optional<std::string> Store::Published(const std::string& name) {
  return Read([&]() -> std::optional<std::string> {
    const auto rows = db_->Query("SELECT value FROM published WHERE name = ?", {name});
    if (rows.empty()) return std::nullopt;
    return rows.front().Text(0);
  });
}

void Store::Publish(const std::string& name, const std::string& value) {
  Write([&] {
    // The count is of rows matched, not of values that differ, so publishing the same value again
    // does not fall through to the INSERT.
    if (db_->Exec("UPDATE published SET value = ? WHERE name = ?", {value, name}) == 0)
      db_->Exec("INSERT INTO published (name, value) VALUES (?, ?)", {name, value});
  });
}

bool Store::IsDeveloper(const std::string& deviceHash) {
  return Read([&] { return !db_->Query("SELECT 1 FROM developers WHERE device_hash = ?", {deviceHash}).empty(); });
}

void Store::AddDeveloper(const std::string& deviceHash) {
  Write([&] {
    // Adding a device twice changes nothing and keeps its first added_at.
    if (db_->Query("SELECT 1 FROM developers WHERE device_hash = ?", {deviceHash}).empty())
      db_->Exec("INSERT INTO developers (device_hash, added_at) VALUES (?, ?)", {deviceHash, NowText()});
  });
}

// Counts one online result: the totals, the streak and the row in fights are written together, so
// the history the ladders read agrees with the account. An id that does not belong to the device
// gives NotOwner, and a refused result writes nothing.
FightResult Store::RecordFight(std::int64_t accountId, const std::string& deviceHash, bool won, std::int64_t mxp,
                               std::int64_t intervalMs) {
  return Write([&] {
    const auto rows =
        db_->Query("SELECT win_streak, last_result_ms, last_belt_ms FROM accounts WHERE id = ? AND device_hash = ?",
                   {accountId, deviceHash});
    if (rows.empty()) return FightResult::NotOwner;
    const std::int64_t now = nowMs_();
    std::int64_t streak = rows.front().Int(0);
    const std::int64_t lastResult = rows.front().Int(1), lastBelt = rows.front().Int(2);
    // With an interval of 60000 and the last result at 100000, a result at 150000 is refused and
    // one at 160000 counts. A stored 0 means no result yet, so the first is not held back.
    if (lastResult > 0 && now - lastResult < intervalMs) return FightResult::TooSoon;
    if (!won) {
      streak = 0;
      // A loss earns no experience whatever the caller sent, in the total and in the history.
      mxp = 0;
    } else if (lastBelt > 0 && now - lastBelt < intervalMs) {
      // The belt post of this very fight came first and already closed the streak.
    } else if (streak < kBeltStreak) {
      ++streak;
    }
    db_->Exec(
        "UPDATE accounts SET total_wins = total_wins + ?, total_lost = total_lost + ?, total_mxp = total_mxp + ?, "
        "win_streak = ?, last_result_ms = ? WHERE id = ?",
        {std::int64_t{won ? 1 : 0}, std::int64_t{won ? 0 : 1}, mxp, streak, now, accountId});
    db_->Exec("INSERT INTO fights (id, account_id, fought_at, won, mxp) VALUES (?, ?, ?, ?, ?)",
              {NewId("fights"), accountId, UtcText(now), std::int64_t{won ? 1 : 0}, mxp});
    return FightResult::Counted;
  });
}

// Awards a belt only on a full streak and resets the streak in the same UPDATE, so a repeated post
// finds 0 and gets NoBeltFight. It leaves last_result_ms alone, so the result of the same fight is
// not refused as too soon, and sets last_belt_ms, by which RecordFight knows not to start a new
// streak with that win.
FightResult Store::RecordBelt(std::int64_t accountId, const std::string& deviceHash) {
  return Write([&] {
    const auto rows = db_->Query("SELECT win_streak, last_belt_ms FROM accounts WHERE id = ? AND device_hash = ?",
                                 {accountId, deviceHash});
    if (rows.empty()) return FightResult::NotOwner;
    const std::int64_t now = nowMs_();
    if (rows.front().Int(0) < kBeltStreak) return FightResult::NoBeltFight;
    db_->Exec("UPDATE accounts SET belts_won = belts_won + 1, win_streak = 0, last_belt_ms = ? WHERE id = ?",
              {now, accountId});
    db_->Exec("INSERT INTO belts (id, account_id, won_at) VALUES (?, ?, ?)", {NewId("belts"), accountId, UtcText(now)});
    return FightResult::Counted;
  });
}

std::int64_t Store::BookOfferGold(const std::string& supportCode, std::int64_t amount) {
  return Write([&] {
    const std::int64_t id = NewId("offer_gold");
    // Ids are random; seq keeps the order of booking.
    const std::int64_t seq = db_->Query("SELECT COALESCE(MAX(seq), 0) + 1 FROM offer_gold").front().Int(0);
    db_->Exec("INSERT INTO offer_gold (id, seq, support_code, amount, booked_at) VALUES (?, ?, ?, ?, ?)",
              {id, seq, supportCode, amount, NowText()});
    return id;
  });
}

// Marks the unpaid bookings of the code as paid to this device and returns their amounts in
// booking order. An unknown code, or one already paid out, gives an empty list.
std::vector<std::int64_t> Store::ClaimOfferGold(const std::string& supportCode, const std::string& deviceHash) {
  return Write([&] {
    // Made inside the callback, so a repeated attempt starts from an empty list and does not
    // return amounts twice.
    std::vector<std::int64_t> amounts;
    const auto rows = db_->Query(
        "SELECT id, amount FROM offer_gold WHERE support_code = ? AND paid_at IS NULL ORDER BY seq",
        {supportCode});
    const std::string now = NowText();
    for (const SqlRow& r : rows) {
      // Only rows still unpaid are counted, so a claim racing this one pays nothing twice.
      if (db_->Exec("UPDATE offer_gold SET paid_at = ?, paid_device_hash = ? WHERE id = ? AND paid_at IS NULL",
                    {now, deviceHash, r.Int(0)}) == 1)
        amounts.push_back(r.Int(1));
    }
    return amounts;
  });
}

}  // namespace server
