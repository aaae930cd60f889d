/*
 * Runs the server's SQL on one PostgreSQL connection through libpq and turns failures into
 * DbError. Query and Exec go through Run, which numbers the placeholders, binds the values as text
 * and passes the result to Check; scripts reach the same Check through ExecScript. The flags set
 * there let the store tell a transaction worth repeating from a value already taken. Without
 * MMA_SERVER_POSTGRES, OpenPostgres only throws.
 */
#include "Database.h"

#ifdef MMA_SERVER_POSTGRES

#include <libpq-fe.h>

#include <cstring>

namespace server {

namespace {

// "?" placeholders become $1, $2, ... (the store's SQL has no "?" inside literals).
std::string Numbered(std::string_view sql) {
  // "a = ? AND b = ?" becomes "a = $1 AND b = $2", so the n-th mark takes the n-th parameter.
  std::string out;
  int n = 0;
  for (char c : sql) {
    if (c == '?')
      out += "$" + std::to_string(++n);
    else
      out += c;
  }
  return out;
}

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The message may echo the address, never a password: keep only the first line.
      std::string msg = PQerrorMessage(conn_);
      msg = msg.substr(0, msg.find('\n'));
      // libpq hands back a connection object even when connecting failed, and it must be finished;
      // the message was copied out first because it belongs to that object.
      PQfinish(conn_);
      conn_ = nullptr;
      throw DbError("cannot connect to PostgreSQL: " + msg);
    }
    ExecScript("SET client_min_messages = warning");
  }
  ~PostgresDatabase() override { PQfinish(conn_); }

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    Result r = Run(sql, params);
    std::vector<SqlRow> rows;
    const int n = PQntuples(r.get()), cols = PQnfields(r.get());
    for (int i = 0; i < n; ++i) {
      SqlRow row;
      for (int c = 0; c < cols; ++c) {
        if (PQgetisnull(r.get(), i, c))
          row.columns.emplace_back(std::nullopt);
        else
          row.columns.emplace_back(std::string(PQgetvalue(r.get(), i, c), PQgetlength(r.get(), i, c)));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  std::int64_t Exec(std::string_view sql, const std::vector<SqlValue>& params) override {
    Result r = Run(sql, params);
    const char* n = PQcmdTuples(r.get());
    // The count arrives as text and is empty for commands that have none, which gives 0.
    return n && *n ? std::stoll(n) : 0;
  }
  void ExecScript(std::string_view sql) override {
    Result r(PQexec(conn_, std::string(sql).c_str()));
    Check(r);
  }
  // Serializable, so two processes never both act on the same stale row; the store retries.
  void Begin() override { ExecScript("BEGIN ISOLATION LEVEL SERIALIZABLE"); }
  void Commit() override { ExecScript("COMMIT"); }
  void Rollback() override {
    // A failed COMMIT may already have ended the transaction, so ROLLBACK is sent only while the
    // connection is not idle. Its own result is dropped, which lets the store rethrow the first
    // error.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
  }
  // The lock belongs to the transaction and goes at commit or rollback, so call this after Begin.
  void LockExclusive(std::int64_t key) override { Exec("SELECT pg_advisory_xact_lock(?)", {key}); }
  std::string Kind() const override { return "postgresql"; }

 private:
  struct Clear {
    void operator()(PGresult* r) const { PQclear(r); }
  };
  using Result = std::unique_ptr<PGresult, Clear>;

  void Check(const Result& r) {
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
    // The SQLSTATE decides the flags: 23505 is a unique violation, 40001 a serialization failure
    // and 40P01 a deadlock. With no result there is no state, and both flags stay false.
    const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
    std::string msg = r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn_);
    msg = msg.substr(0, msg.find('\n'));
    const bool unique = state && std::strcmp(state, "23505") == 0;
    const bool retry = state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
    throw DbError(msg, unique, retry);
  }

  Result Run(std::string_view sql, const std::vector<SqlValue>& params) {
    // Sized up front so the c_str pointers kept in values stay valid; string parameters are
    // borrowed from params, and an entry left nullptr is sent as SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (const auto* v = std::get_if<std::int64_t>(&params[i])) {
        texts[i] = std::to_string(*v);
        values[i] = texts[i].c_str();
      } else if (const auto* s = std::get_if<std::string>(&params[i])) {
        values[i] = s->c_str();
      }
    }
    Result r(PQexecParams(conn_, Numbered(sql).c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                          nullptr, nullptr, 0));
    Check(r);
    return r;
  }

  PGconn* conn_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) { return std::make_unique<PostgresDatabase>(url); }

}  // namespace server

#else

namespace server {

std::unique_ptr<Database> OpenPostgres(const std::string&) {
  throw DbError("this build has no PostgreSQL support (libpq-dev was missing)");
}

}  // namespace server

#endif
