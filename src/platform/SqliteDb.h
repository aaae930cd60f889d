#pragma once
// One SQLite database file owned by one store: opened in WAL mode with synchronous=NORMAL, checked
// at open, and replaced by an empty one when the file is damaged. The damaged file is moved aside
// to "<name>.corrupt-<timestamp>" (never deleted) so the player's data can still be rescued by hand.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteDb {
 public:
  // A prepared statement, reset after every run so it can be reused. Text bound with BindText must
  // stay alive until the statement has run.
  class Statement {
   public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return stmt_ != nullptr; }
    // Parameters are numbered from 1, as in SQL.
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);

    // Steps a query: true while a row is available. At the end (or on error) the statement is reset.
    bool Next();
    // Runs a statement to completion and resets it; false on error (see SqliteDb::LastError).
    bool Run();
    // Error seen by the last Next() or Run(); false after a clean run.
    bool Failed() const { return failed_; }

    // Columns of the current row, numbered from 0.
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;

   private:
    friend class SqliteDb;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    void Finish();
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
  };

  // BEGIN IMMEDIATE at construction; rolls back in the destructor unless Commit() succeeded.
  class Transaction {
   public:
    explicit Transaction(SqliteDb& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Active() const { return active_; }
    bool Commit();

   private:
    SqliteDb& db_;
    bool active_ = false;
  };

  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // What a store keeps in its file.
  struct Layout {
    std::string_view schema;  // idempotent DDL, ending with "PRAGMA user_version = <version>"
    std::string_view probe;   // a query over the tables the caller reads
    std::string_view table;   // the store's table: a file with other tables and not this one is foreign
    int version = 1;          // the newest user_version this build understands
  };

  // Opens or creates the database at `path`, runs the schema and prepares the probe.
  // - Only a regular file is opened: a link, FIFO or folder under the name is left alone.
  // - A file that is not a database, fails the integrity check, holds someone else's tables or does
  //   not have the caller's columns is reported with a warning, moved aside unchanged and replaced
  //   by an empty database.
  // - Rows that break a constraint are dropped after a copy of the whole file is set aside; the
  //   readable rows stay.
  // - A file written by a newer version is refused and never written.
  // - A file that cannot be written (read-only file or folder) is opened read-only.
  // Returns false only when no database could be opened at all (the caller then keeps its data in
  // memory for this session).
  bool Open(const std::filesystem::path& path, const Layout& layout);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // Opened, but every write will fail: the player sees their progress, and changes last this session.
  bool IsReadOnly() const { return readOnly_; }

  // Counts changes a store could not keep on disk (write errors, read-only or unopened stores);
  // the runner exits non-zero when any were lost.
  static void NoteLostChange();
  static int LostChanges();
  static void ResetLostChanges();
  const std::filesystem::path& Path() const { return path_; }

  // For content the caller cannot read although SQLite could open it: moves the file aside like a
  // corrupt one and opens a fresh database with the same schema. Drop every statement first.
  bool Quarantine(std::string_view reason);

  // Runs one or more statements without results.
  bool Exec(std::string_view sql);
  // Rebuilds `table` with `schema` (which creates it) when its stored definition still holds
  // `oldText`, keeping every row, in one transaction; false, with nothing changed, on failure.
  bool RebuildTableIf(std::string_view table, std::string_view oldText, std::string_view schema);
  // An invalid statement on error (see LastError).
  Statement Prepare(std::string_view sql);
  // Copies everything from the write-ahead log into the database file and syncs it to disk.
  bool Checkpoint();
  // The same for every open database whose log has grown past a few hundred pages: the world calls
  // it when a scene loads, where a frame may take longer, so no write during a fight pays for a
  // checkpoint and a load pays only now and then.
  static void CheckpointAll();
  std::string LastError() const;

 private:
  // Where a damaged file goes: "<file>.corrupt-<UTC yyyymmdd-hhmmss>", with "-n" added when taken.
  static std::filesystem::path AsidePath(const std::filesystem::path& path);
  enum class OpenResult { Ok, Damaged, Unavailable };
  OpenResult TryOpen(std::string& why);
  OpenResult OpenReadOnly(std::string& why);
  static bool HasForeignHeader(const std::filesystem::path& path);
  bool MoveAside(std::string_view why);
  // Copies out and drops the rows of the store's table that break a constraint.
  bool DropBrokenRows(std::string& why);

  bool readOnly_ = false;
  bool brokenRows_ = false;  // the integrity check found only rows that break a constraint

  sqlite3* db_ = nullptr;
  int walPages_ = 0;  // pages in the write-ahead log, as of the last commit
  std::filesystem::path path_;
  std::string schema_;
  std::string probe_;
  std::string table_;
  int version_ = 1;
};

// A store's batch of writes in one transaction. State holds `db`, `inBatch` and `batchFailed` (set
// by the store's error reports); on a failed batch the state is dropped so that the store is read
// again from its file. A batch inside a batch, or on a store without a writable file, just runs the
// writes (they last the session, as single writes there do).
bool RunTransaction(SqliteDb& db, const std::function<void()>& writes, bool& failed);
template <class State>
bool RunBatch(std::unique_ptr<State>& slot, State& s, const std::function<void()>& writes) {
  if (s.inBatch || !s.db.IsOpen() || s.db.IsReadOnly()) {
    writes();
    return true;
  }
  s.inBatch = true;
  const bool ok = RunTransaction(s.db, writes, s.batchFailed);
  s.inBatch = false;
  if (!ok) slot.reset();
  return ok;
}

}  // namespace eng
