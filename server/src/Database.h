#pragma once
// The SQL connection the store runs on: SQLite by default, PostgreSQL for several processes. SQL is
// written once with "?" placeholders in the subset both understand; every value travels as a
// parameter, never as text pasted into a statement.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

struct SqlRow {
  std::vector<std::optional<std::string>> columns;
  std::string Text(std::size_t i) const { return columns.at(i).value_or(""); }
  std::int64_t Int(std::size_t i) const;
};

class DbError : public std::runtime_error {
 public:
  DbError(const std::string& what, bool uniqueViolation = false, bool retry = false)
      : std::runtime_error(what), uniqueViolation(uniqueViolation), retry(retry) {}
  bool uniqueViolation;
  bool retry;  // a serialization conflict with another process: the transaction may run again
};

class Database {
 public:
  virtual ~Database() = default;
  virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
  // Returns the number of rows changed.
  virtual std::int64_t Exec(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
  // Several statements without parameters (migrations).
  virtual void ExecScript(std::string_view sql) = 0;
  virtual void Begin() = 0;  // a write transaction, taking the write lock at once
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Serialises once-only work (migrations, period closing) across processes inside a transaction.
  virtual void LockExclusive(std::int64_t key) = 0;
  virtual std::string Kind() const = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is a SQLite file path.
std::unique_ptr<Database> OpenDatabase(const std::string& target);
std::unique_ptr<Database> OpenSqlite(const std::string& path);
std::unique_ptr<Database> OpenPostgres(const std::string& url);

}  // namespace server
