#pragma once
// The server's data, behind one interface over either database. Every write is one transaction;
// nothing that matters lives in the process between requests, so several processes can share one
// PostgreSQL database. Device identifiers arrive here already hashed.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"

namespace server {

struct Account {
  std::int64_t id = 0;
  std::string username, email, fighterName;
  std::int64_t totalWins = 0, totalLost = 0, totalMxp = 0, winStreak = 0, beltsWon = 0;
};

struct ProgressCopy {
  std::int64_t id = 0, seq = 0;
  std::string uploadedAt, gameProgress, fighters, others;
};

struct Migration {
  int version;
  std::string name;
  std::string sql;
};
// The numbered files of server/migrations, built into the program.
const std::vector<Migration>& BuiltInMigrations();

enum class WriteResult { Done, Taken, NoAccount };
enum class FightResult { Counted, NotOwner, TooSoon, NoBeltFight };

inline constexpr int kBeltStreak = 10;

class Store {
 public:
  explicit Store(std::unique_ptr<Database> db);
  // Applies the migrations not yet applied, each in its own transaction; returns how many ran.
  int Migrate();
  std::string Kind() const { return db_->Kind(); }

  std::optional<Account> AccountByDevice(const std::string& deviceHash);
  // 1 + the number of accounts with more experience.
  std::int64_t Rank(const Account& account);
  // Taken when the device already has an account or the name or address is in use in any case.
  WriteResult Register(const std::string& deviceHash, const std::string& username, const std::string& email,
                       std::int64_t* id = nullptr);
  WriteResult ChangeUsername(const std::string& deviceHash, const std::string& username);
  WriteResult ChangeEmail(const std::string& deviceHash, const std::string& email);
  WriteResult ChangeFighterName(const std::string& deviceHash, const std::string& fighterName);
  std::optional<std::string> RandomUsername();

  std::optional<ProgressCopy> LatestCopy(const std::string& deviceHash);
  // Newest first.
  std::vector<ProgressCopy> Copies(const std::string& deviceHash);
  // Stores a new newest copy and drops all but the newest `keep`.
  void PutCopy(const std::string& deviceHash, const std::string& gameProgress, const std::string& fighters,
               const std::string& others, int keep);
  // Makes an earlier copy the newest again (as a new copy, so the restore itself can be undone).
  bool RestoreCopy(const std::string& deviceHash, std::int64_t copyId, int keep);

  std::optional<std::string> Published(const std::string& name);
  void Publish(const std::string& name, const std::string& value);
  bool IsDeveloper(const std::string& deviceHash);
  void AddDeveloper(const std::string& deviceHash);

  // One fight result for the account, counted only when the device owns it and its last result
  // is at least `intervalMs` old. A loss carries no experience.
  FightResult RecordFight(std::int64_t accountId, const std::string& deviceHash, bool won, std::int64_t mxp,
                          std::int64_t intervalMs);
  // A won belt fight, counted only when the account's streak has reached the belt fight.
  FightResult RecordBelt(std::int64_t accountId, const std::string& deviceHash);

  // Offer-wall gold: booked by support code, each booking paid once. Claim returns the amounts of
  // the bookings it paid now, oldest first, and marks them paid in the same transaction.
  std::int64_t BookOfferGold(const std::string& supportCode, std::int64_t amount);
  std::vector<std::int64_t> ClaimOfferGold(const std::string& supportCode, const std::string& deviceHash);

  // Tests and admin commands move the clock; by default it is the system's (ms since the epoch).
  void SetClock(std::function<std::int64_t()> nowMs) { nowMs_ = std::move(nowMs); }
  std::int64_t NowMs() const { return nowMs_(); }

  // For the ladder code (Ladders.cpp): one write transaction, retried on a conflict, and a read
  // under the connection's lock.
  void Transact(const std::function<void(Database&)>& f);
  void Reading(const std::function<void(Database&)>& f);
  // Inside a transaction: a new random id of the table, and a new newest progress copy.
  std::int64_t NewRowId(const std::string& table) { return NewId(table); }
  void InsertCopy(const std::string& deviceHash, const std::string& gameProgress, const std::string& fighters,
                  const std::string& others, int keep);

 private:
  template <class F>
  auto Write(F&& f);
  template <class F>
  auto Read(F&& f);
  std::optional<Account> AccountWhere(const std::string& column, const SqlValue& value);
  std::int64_t NewId(const std::string& table);
  std::string NowText() const;
  WriteResult ChangeUnique(const std::string& deviceHash, const std::string& column, const std::string& value,
                           const std::string& keyColumn);

  std::unique_ptr<Database> db_;
  std::recursive_mutex mutex_;  // one connection, one statement at a time
  std::function<std::int64_t()> nowMs_;
};

std::string UtcText(std::int64_t ms);

}  // namespace server
