#include "platform/SqliteDb.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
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

// SQLite's memory, recycled: a freed block goes to a free list of its power-of-two size and the
// next request of that size takes it back, so the store writes of a running fight (a few record
// buffers each) reuse what earlier writes freed instead of calling malloc. Nothing is returned to
// the system; SQLite's peak use bounds the lists. Blocks above the largest size go straight to malloc.
class RecycledMemory {
 public:
  static void Install() {
    static std::once_flag once;
    std::call_once(once, [] {
      static const sqlite3_mem_methods methods = {Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
      // Refused once SQLite has started (a test opened a file itself first): it keeps its own.
      if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) {
        Log::Info("Stores: SQLite's own allocator kept (SQLite had already started)");
      }
    });
  }

 private:
  static constexpr int kMinShift = 4;   // 16 bytes
  static constexpr int kClasses = 17;   // up to 1 MiB
  static constexpr std::uint64_t kLarge = kClasses;
  // Before every block: its class and, for a large one, its size. 16 bytes keep the payload aligned.
  struct Header {
    std::uint64_t cls;
    std::uint64_t bytes;
  };
  struct FreeBlock {
    FreeBlock* next;
  };

  static std::mutex& Lock() {
    static std::mutex m;
    return m;
  }
  static FreeBlock** Lists() {
    static FreeBlock* lists[kClasses] = {};
    return lists;
  }
  static int ClassOf(std::uint64_t n) {
    int c = 0;
    while (c < kClasses && (std::uint64_t{1} << (c + kMinShift)) < n) ++c;
    return c;
  }
  static Header* HeaderOf(void* p) { return static_cast<Header*>(p) - 1; }

  static void* Malloc(int n) {
    if (n <= 0) return nullptr;
    const int c = ClassOf(static_cast<std::uint64_t>(n));
    if (c == kClasses) {
      auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + static_cast<size_t>(n)));
      if (!h) return nullptr;
      *h = {kLarge, static_cast<std::uint64_t>(n)};
      return h + 1;
    }
    {
      std::lock_guard<std::mutex> guard(Lock());
      if (FreeBlock* b = Lists()[c]) {
        Lists()[c] = b->next;
        return b;
      }
    }
    const std::uint64_t bytes = std::uint64_t{1} << (c + kMinShift);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!h) return nullptr;
    *h = {static_cast<std::uint64_t>(c), bytes};
    return h + 1;
  }
  static void Free(void* p) {
    if (!p) return;
    Header* h = HeaderOf(p);
    if (h->cls == kLarge) {
      std::free(h);
      return;
    }
    std::lock_guard<std::mutex> guard(Lock());
    auto* b = static_cast<FreeBlock*>(p);
    b->next = Lists()[h->cls];
    Lists()[h->cls] = b;
  }
  static void* Realloc(void* p, int n) {
    if (!p) return Malloc(n);
    if (n <= 0) return nullptr;  // SQLite never asks this; its contract leaves p untouched
    const std::uint64_t have = HeaderOf(p)->bytes;
    if (static_cast<std::uint64_t>(n) <= have && HeaderOf(p)->cls != kLarge) return p;
    void* q = Malloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, static_cast<size_t>(std::min<std::uint64_t>(have, static_cast<std::uint64_t>(n))));
    Free(p);
    return q;
  }
  static int Size(void* p) { return p ? static_cast<int>(HeaderOf(p)->bytes) : 0; }
  static int Roundup(int n) {
    const int c = ClassOf(static_cast<std::uint64_t>(std::max(n, 1)));
    return c == kClasses ? (n + 7) & ~7 : 1 << (c + kMinShift);
  }
  static int Init(void*) { return SQLITE_OK; }
  static void Shutdown(void*) {}
};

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

namespace {
int& LostCount() {
  static int count = 0;
  return count;
}

// Anything but a regular file under a store's name (a link, a FIFO, a folder) is never opened:
// a link would put the store outside the data folder and a FIFO would block the game.
std::string NotRegular(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};  // missing: created fresh
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return "is a symbolic link";
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (S_ISFIFO(st.st_mode)) return "is a FIFO";
  return "is not a regular file";
}

// A URI for SQLite's read-only modes; the path's own '%', '?' and '#' must not be read as syntax.
std::string FileUri(const std::filesystem::path& path, bool immutable) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
  return uri;
}

bool IsConstraintLine(std::string_view line) {
  return line.starts_with("CHECK constraint failed") || line.starts_with("NULL value in") ||
         line.starts_with("NOT NULL constraint failed");
}
}  // namespace

void SqliteDb::NoteLostChange() { ++LostCount(); }
int SqliteDb::LostChanges() { return LostCount(); }
void SqliteDb::ResetLostChanges() { LostCount() = 0; }

bool SqliteDb::Open(const std::filesystem::path& path, const Layout& layout) {
  Close();
  path_ = path;
  schema_ = std::string(layout.schema);
  probe_ = std::string(layout.probe);
  table_ = std::string(layout.table);
  version_ = layout.version;
  std::string why;
  switch (TryOpen(why)) {
    case OpenResult::Ok:
      return true;
    case OpenResult::Unavailable:
      Log::Warning("Store " + FileName(path_) + " cannot be opened (" + why +
                   "); changes are kept for this session only");
      NoteLostChange();
      return false;
    case OpenResult::Damaged:
      break;
  }
  return Quarantine(why);
}

bool SqliteDb::Quarantine(std::string_view reason) {
  if (readOnly_ || !MoveAside(reason)) {
    NoteLostChange();
    return false;
  }
  std::string why;
  if (TryOpen(why) == OpenResult::Ok) return true;
  Log::Warning("Store " + FileName(path_) + " cannot be created (" + why + "); changes are kept for this session only");
  NoteLostChange();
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
  readOnly_ = false;
  brokenRows_ = false;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path file = path_.string() + suffix;
    const std::string odd = NotRegular(file);
    if (!odd.empty()) {
      why = FileName(file) + " " + odd;
      return OpenResult::Unavailable;
    }
  }
  // A "-shm" index left unwritable by a read-only run would keep the store read-only for good; it
  // is rebuilt from the log, and the data-folder lock means no other process is using it.
  const std::string shm = path_.string() + "-shm";
  if (::access(shm.c_str(), F_OK) == 0 && ::access(shm.c_str(), W_OK) != 0 && ::access(path_.c_str(), W_OK) == 0) {
    ::unlink(shm.c_str());
  }
  // Caught before SQLite touches the file: opening it would adopt, and on close delete, a "-wal"
  // file lying next to it.
  if (HasForeignHeader(path_)) {
    why = "file is not a database";
    return OpenResult::Damaged;
  }
  RecycledMemory::Install();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    if (::access(path_.c_str(), F_OK) == 0) return OpenReadOnly(why);
    return OpenResult::Unavailable;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) return OpenReadOnly(why = "file is read-only");
  sqlite3_extended_result_codes(db_, 1);
  // Another process holding the file (a second game instance) gets a moment before we give up.
  sqlite3_busy_timeout(db_, 2000);

  const auto fail = [&](int code) {
    why = sqlite3_errmsg(db_);
    Close();  // also rolls back an open transaction
    if ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_PERM) {
      return OpenReadOnly(why);
    }
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  };

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::string verdict;
  bool onlyConstraints = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string_view line = text ? text : "";
    if (verdict.empty()) verdict = line;
    if (line != "ok" && !IsConstraintLine(line)) onlyConstraints = false;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc);
  if (verdict != "ok") {
    if (!onlyConstraints) {
      why = "integrity check: " + verdict;
      Close();
      return OpenResult::Damaged;
    }
    brokenRows_ = true;
  }

  // A newer build's file is never written: its format may mean something this build cannot see.
  stmt = nullptr;
  std::int64_t fileVersion = 0;
  std::int64_t tables = 0;
  std::int64_t ours = 0;
  const std::string census = "SELECT (SELECT user_version FROM pragma_user_version), "
                             "(SELECT count(*) FROM sqlite_schema WHERE type = 'table'), "
                             "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1)";
  rc = sqlite3_prepare_v2(db_, census.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_bind_text(stmt, 1, table_.c_str(), static_cast<int>(table_.size()), SQLITE_STATIC);
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    fileVersion = sqlite3_column_int64(stmt, 0);
    tables = sqlite3_column_int64(stmt, 1);
    ours = sqlite3_column_int64(stmt, 2);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  if (fileVersion > version_) {
    why = "written by a newer version of the game (format " + std::to_string(fileVersion) + ", this build reads " +
          std::to_string(version_) + "); the file is left untouched";
    Close();
    return OpenResult::Unavailable;
  }
  if (tables > 0 && ours == 0) {
    why = "holds other tables and not " + table_;
    Close();
    return OpenResult::Damaged;
  }

  // Schema and probe in one transaction, so a file with someone else's tables is rolled back to
  // exactly what it was before it is moved aside.
  {
    Transaction setup(*this);
    if (!setup.Active() || !Exec(schema_)) return fail(sqlite3_extended_errcode(db_));
    Statement probe = Prepare(probe_);
    if (!probe.IsValid()) return fail(sqlite3_extended_errcode(db_));
    if (!setup.Commit()) return fail(sqlite3_extended_errcode(db_));
  }
  if (brokenRows_ && !DropBrokenRows(why)) {
    Close();
    return OpenResult::Damaged;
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

SqliteDb::OpenResult SqliteDb::OpenReadOnly(std::string& why) {
  Close();
  // Without a log to read, the file is opened immutable: no "-shm" index is created beside it.
  const bool hasLog = ::access((path_.string() + "-wal").c_str(), F_OK) == 0;
  const std::string uri = FileUri(path_, !hasLog);
  RecycledMemory::Install();
  const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
  Statement probe = rc == SQLITE_OK ? Prepare(probe_) : Statement{};
  if (!probe.IsValid()) {
    why += std::string("; read-only: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    probe = Statement{};
    Close();
    return OpenResult::Unavailable;
  }
  readOnly_ = true;
  Log::Warning("Store " + FileName(path_) + " cannot be written (" + why +
               "); opened read-only, changes are kept for this session only");
  NoteLostChange();
  return OpenResult::Ok;
}

bool SqliteDb::DropBrokenRows(std::string& why) {
  const std::filesystem::path aside = AsidePath(path_);
  Statement copy = Prepare("VACUUM INTO ?1");
  const std::string target = aside.string();
  copy.BindText(1, target);
  if (!copy.Run()) {
    why = "rows break a constraint and no copy could be set aside: " + LastError();
    return false;
  }
  copy = Statement{};
  // The store's own schema, rebuilt, and every old row offered to it one by one: a row the rules
  // refuse fails alone without ending the transaction.
  const std::string old = table_ + "__broken";
  Transaction t(*this);
  if (!t.Active() || !Exec("ALTER TABLE \"" + table_ + "\" RENAME TO \"" + old + "\"") || !Exec(schema_)) {
    why = "rows break a constraint and cannot be dropped: " + LastError();
    return false;
  }
  std::int64_t kept = 0;
  std::int64_t all = 0;
  {
    Statement rows = Prepare("SELECT * FROM \"" + old + "\"");
    const int columns = rows.IsValid() ? sqlite3_column_count(rows.stmt_) : 0;
    std::string insert = "INSERT INTO \"" + table_ + "\" VALUES (";
    for (int i = 0; i < columns; ++i) insert += i == 0 ? "?" : ", ?";
    Statement add = Prepare(insert + ")");
    if (!rows.IsValid() || !add.IsValid()) {
      why = "rows break a constraint and cannot be dropped: " + LastError();
      return false;
    }
    while (rows.Next()) {
      ++all;
      for (int i = 0; i < columns; ++i) sqlite3_bind_value(add.stmt_, i + 1, sqlite3_column_value(rows.stmt_, i));
      kept += add.Run() ? 1 : 0;
    }
  }
  if (!Exec("DROP TABLE \"" + old + "\"") || !t.Commit()) {
    why = "rows break a constraint and cannot be dropped: " + LastError();
    return false;
  }
  Log::Warning("Store " + FileName(path_) + ": dropped " + std::to_string(all - kept) +
               " entries that break the store's rules and kept " + std::to_string(kept) + "; a copy of the file is " +
               FileName(aside));
  return true;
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

bool RunTransaction(SqliteDb& db, const std::function<void()>& writes, bool& failed) {
  SqliteDb::Transaction tx(db);
  if (!tx.Active()) {
    Log::Warning("Store " + db.Path().filename().string() + ": cannot start a batch (" + db.LastError() + ")");
    return false;
  }
  failed = false;
  writes();
  if (!failed && tx.Commit()) return true;
  Log::Warning("Store " + db.Path().filename().string() + ": a batch of writes was rolled back");
  return false;
}

}  // namespace eng
