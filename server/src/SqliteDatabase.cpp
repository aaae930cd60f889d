/*
 * Runs the server's SQL on a SQLite file, and also holds the code both backends share: the choice
 * of backend by target and the reading of a column as an integer. Query and Exec are the same Run
 * with and without a place for rows, and ExecScript takes scripts of several statements. Columns
 * come out as text, as they do from PostgreSQL, so callers read rows the same way on either one.
 */
#include <sqlite3.h>

#include <charconv>

#include "Database.h"

namespace server {

std::int64_t SqlRow::Int(std::size_t i) const {
  const std::string s = Text(i);
  // Stays 0 when the text does not start with a number or does not fit 64 bits; "12x" gives 12.
  std::int64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

namespace {

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // A failed open can still leave a handle that must be closed, and the message is copied
      // before that because the handle owns it.
      sqlite3_close(db_);
      db_ = nullptr;
      throw DbError("cannot open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
    ExecScript("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
  }
  ~SqliteDatabase() override { sqlite3_close(db_); }

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    std::vector<SqlRow> rows;
    Run(sql, params, &rows);
    return rows;
  }
  std::int64_t Exec(std::string_view sql, const std::vector<SqlValue>& params) override {
    Run(sql, params, nullptr);
    // Counts the rows of the latest INSERT, UPDATE or DELETE on this connection, so it says
    // nothing after another kind of statement.
    return sqlite3_changes(db_);
  }
  void ExecScript(std::string_view sql) override {
    char* err = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string msg = err ? err : "error";
      sqlite3_free(err);
      throw DbError(msg);
    }
  }
  // Takes the write lock at the start; a plain BEGIN would take it at the first write, which can
  // fail after the reads are done.
  void Begin() override { ExecScript("BEGIN IMMEDIATE"); }
  void Commit() override { ExecScript("COMMIT"); }
  void Rollback() override {
    // SQLite ends the transaction by itself on some errors; autocommit is then back on and a
    // ROLLBACK would fail.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // BEGIN IMMEDIATE already holds the one write lock of the file.
  void LockExclusive(std::int64_t) override {}
  std::string Kind() const override { return "sqlite"; }

 private:
  void Run(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
      throw DbError(std::string("prepare: ") + sqlite3_errmsg(db_));
    // Frees the statement on the normal return and on each throw below.
    struct Finalize {
      sqlite3_stmt* s;
      ~Finalize() { sqlite3_finalize(s); }
    } guard{st};
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int idx = static_cast<int>(i + 1);
      if (const auto* v = std::get_if<std::int64_t>(&params[i])) {
        sqlite3_bind_int64(st, idx, *v);
      } else if (const auto* s = std::get_if<std::string>(&params[i])) {
        sqlite3_bind_text(st, idx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(st, idx);
      }
    }
    for (;;) {
      const int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) return;
      if (rc != SQLITE_ROW) {
        const int ext = sqlite3_extended_errcode(db_);
        throw DbError(sqlite3_errmsg(db_), ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY);
      }
      // Without a place for rows the statement is still stepped to its end, so its whole effect
      // happens.
      if (!rows) continue;
      SqlRow row;
      const int n = sqlite3_column_count(st);
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_NULL) {
          row.columns.emplace_back(std::nullopt);
        } else {
          // The text is fetched before its byte count, because the fetch may convert the value and
          // the count must be that of the converted text.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          row.columns.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
        }
      }
      rows->push_back(std::move(row));
    }
  }

  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path) { return std::make_unique<SqliteDatabase>(path); }

std::unique_ptr<Database> OpenDatabase(const std::string& target) {
  if (target.starts_with("postgresql://") || target.starts_with("postgres://")) return OpenPostgres(target);
  return OpenSqlite(target);
}

}  // namespace server
