#include "platform/SqliteDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace eng {

namespace {

// Errors that say the file's content is unusable, as opposed to the file being out of reach for
// now (locked, no permission, disk trouble), which must never cost the player the file.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
      return true;
    default:
      return false;
  }
}

std::string FileName(const std::filesystem::path& path) { return path.filename().string(); }

constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

}  // namespace

// ---- Statement ----

SqliteDb::Statement::~Statement() { Finish(); }

SqliteDb::Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), failed_(other.failed_) {}

SqliteDb::Statement& SqliteDb::Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Finish();
    stmt_ = std::exchange(other.stmt_, nullptr);
    failed_ = other.failed_;
  }
  return *this;
}

void SqliteDb::Statement::Finish() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

void SqliteDb::Statement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void SqliteDb::Statement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void SqliteDb::Statement::BindText(int index, std::string_view value) {
  // A null pointer would bind SQL NULL; an empty text must stay an empty text.
  sqlite3_bind_text(stmt_, index, value.data() ? value.data() : "", static_cast<int>(value.size()), SQLITE_STATIC);
}

bool SqliteDb::Statement::Next() {
  if (!stmt_) {
    failed_ = true;
    return false;
  }
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  failed_ = rc != SQLITE_DONE;
  sqlite3_reset(stmt_);
  return false;
}

bool SqliteDb::Statement::Run() {
  if (!stmt_) {
    failed_ = true;
    return false;
  }
  int rc = sqlite3_step(stmt_);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt_);
  failed_ = rc != SQLITE_DONE;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  return !failed_;
}

std::int64_t SqliteDb::Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteDb::Statement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
std::string_view SqliteDb::Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

// ---- Transaction ----

SqliteDb::Transaction::Transaction(SqliteDb& db) : db_(db) { active_ = db_.Exec("BEGIN IMMEDIATE"); }

SqliteDb::Transaction::~Transaction() {
  if (active_) db_.Exec("ROLLBACK");
}

bool SqliteDb::Transaction::Commit() {
  // A failed COMMIT leaves the transaction to the destructor's rollback, and the error readable.
  if (!active_ || !db_.Exec("COMMIT")) return false;
  active_ = false;
  return true;
}

// ---- SqliteDb ----

namespace {
// Every open database, for the checkpoint at scene changes. Never freed: stores held in statics
// close after every other static of this file is gone.
std::vector<SqliteDb*>& OpenDatabases() {
  static auto* open = new std::vector<SqliteDb*>;
  return *open;
}
}  // namespace

SqliteDb::~SqliteDb() { Close(); }

void SqliteDb::Close() {
  // sqlite3_close_v2 defers the close until every statement is finalized, so the order in which a
  // store drops its statements and its database does not matter.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  std::erase(OpenDatabases(), this);
}

// A log this long (about 1 MB) is folded at the next scene load; SQLite's own limit was 1000 pages.
constexpr int kCheckpointPages = 256;

void SqliteDb::CheckpointAll() {
  for (SqliteDb* db : OpenDatabases()) {
    if (db->walPages_ >= kCheckpointPages) db->Checkpoint();
  }
}

bool SqliteDb::Open(const std::filesystem::path& path, std::string_view schema, std::string_view probe) {
  Close();
  path_ = path;
  schema_ = std::string(schema);
  probe_ = std::string(probe);
  std::string why;
  switch (TryOpen(why)) {
    case OpenResult::Ok:
      return true;
    case OpenResult::Unavailable:
      Log::Warning("Store " + FileName(path_) + " cannot be opened (" + why +
                   "); changes are kept for this session only");
      return false;
    case OpenResult::Damaged:
      break;
  }
  return Quarantine(why);
}

bool SqliteDb::Quarantine(std::string_view reason) {
  if (!MoveAside(reason)) return false;
  std::string why;
  if (TryOpen(why) == OpenResult::Ok) return true;
  Log::Warning("Store " + FileName(path_) + " cannot be created (" + why + "); changes are kept for this session only");
  return false;
}

bool SqliteDb::HasForeignHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;  // missing: a fresh database
  char header[sizeof kHeader] = {};
  in.read(header, sizeof header);
  // An empty file is an empty database to SQLite; anything else must start with its header.
  return in.gcount() > 0 && std::memcmp(header, kHeader, sizeof header) != 0;
}

SqliteDb::OpenResult SqliteDb::TryOpen(std::string& why) {
  Close();
  // Caught before SQLite touches the file: opening it would adopt, and on close delete, a "-wal"
  // file lying next to it.
  if (HasForeignHeader(path_)) {
    why = "file is not a database";
    return OpenResult::Damaged;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another process holding the file (a second game instance) gets a moment before we give up.
  sqlite3_busy_timeout(db_, 2000);

  const auto fail = [&](int code) {
    why = sqlite3_errmsg(db_);
    Close();  // also rolls back an open transaction
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  };

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::string verdict;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (verdict.empty() && text) verdict = text;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc);
  if (verdict != "ok") {
    why = "integrity check: " + verdict;
    Close();
    return OpenResult::Damaged;
  }

  // Schema and probe in one transaction, so a file with someone else's tables is rolled back to
  // exactly what it was before it is moved aside.
  {
    Transaction setup(*this);
    if (!setup.Active() || !Exec(schema_)) return fail(sqlite3_errcode(db_));
    Statement probe = Prepare(probe_);
    if (!probe.IsValid()) return fail(sqlite3_errcode(db_));
    if (!setup.Commit()) return fail(sqlite3_errcode(db_));
  }

  // WAL with synchronous=NORMAL: each commit is one append to the log without an fsync, and a
  // process killed at any point leaves either the whole transaction or none of it. The log is
  // folded into the file at scene changes (CheckpointAll) and at close, never inside a write that a
  // frame is waiting for.
  rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  walPages_ = 0;
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<SqliteDb*>(self)->walPages_ = pages;
        return SQLITE_OK;
      },
      this);
  if (std::find(OpenDatabases().begin(), OpenDatabases().end(), this) == OpenDatabases().end()) {
    OpenDatabases().push_back(this);
  }
  return OpenResult::Ok;
}

std::filesystem::path SqliteDb::AsidePath(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path.string() + ".corrupt-" + stamp;
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

bool SqliteDb::MoveAside(std::string_view why) {
  Close();
  const std::filesystem::path aside = AsidePath(path_);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Warning("Store " + FileName(path_) + " is damaged (" + std::string(why) + ") and cannot be moved aside (" +
                 ec.message() + "); changes are kept for this session only");
    return false;
  }
  // The log and its index belong to the damaged file; left behind they would be replayed into the
  // fresh database.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = path_.string() + suffix;
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  Log::Warning("Store " + FileName(path_) + " is damaged (" + std::string(why) + "); moved aside to " +
               FileName(aside) + ", starting with an empty store");
  return true;
}

bool SqliteDb::Exec(std::string_view sql) {
  if (!db_) return false;
  const std::string text(sql);
  return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDb::RebuildTableIf(std::string_view table, std::string_view oldText, std::string_view schema) {
  {
    Statement q = Prepare("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    q.BindText(1, table);
    if (!q.Next() || q.ColumnText(0).find(oldText) == std::string_view::npos) return !q.Failed();
  }
  const std::string name(table), old = name + "_old";
  Transaction t(*this);
  return t.Active() && Exec("ALTER TABLE " + name + " RENAME TO " + old) && Exec(schema) &&
         Exec("INSERT INTO " + name + " SELECT * FROM " + old) && Exec("DROP TABLE " + old) && t.Commit();
}

SqliteDb::Statement SqliteDb::Prepare(std::string_view sql) {
  if (!db_) return {};
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
      SQLITE_OK) {
    return {};
  }
  return Statement(stmt);
}

bool SqliteDb::Checkpoint() {
  if (!db_) return false;
  walPages_ = 0;
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDb::LastError() const { return db_ ? sqlite3_errmsg(db_) : "database not open"; }

}  // namespace eng
