#pragma once
// The built game server started as its own process on a free loopback port, with its data in a
// temporary folder, and stopped when the fixture goes. Requests go over real HTTP(S); the rows are
// read straight from the data folder's server.db. With MMA_TEST_PG_HOST set (a PostgreSQL socket
// folder, see with_postgresql.sh) every server gets a fresh PostgreSQL database instead.
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "online/ServerProtocol.h"
#include "platform/FormEncoding.h"
#include "support/TempDir.h"

#ifdef MMA_TEST_POSTGRES
#include <libpq-fe.h>
#endif

namespace servertest {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Rows = std::vector<std::vector<std::string>>;

// Bodies are encoded exactly as the game encodes them.
inline std::string FormEncode(const Fields& fields) { return eng::EncodeFormBody(fields); }

// Runs the server binary with `args` and waits for it to end; its exit code.
inline int RunServerCommand(const std::vector<std::string>& args, std::string* output = nullptr) {
  std::string cmd = MMA_SERVER_BINARY;
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  std::string out;
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The database of one server under test: "" for server.db in its data folder, else a PostgreSQL
// address of a database made for it.
inline std::string FreshDatabase() {
  const char* host = std::getenv("MMA_TEST_PG_HOST");
  if (!host || !*host) return {};
#ifdef MMA_TEST_POSTGRES
  static int counter = 0;
  const std::string user = std::getenv("MMA_TEST_PG_USER") ? std::getenv("MMA_TEST_PG_USER") : "mma";
  const std::string name = "mma_t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  const std::string admin = "postgresql:///postgres?host=" + std::string(host) + "&user=" + user;
  PGconn* c = PQconnectdb(admin.c_str());
  PQclear(PQexec(c, ("CREATE DATABASE " + name).c_str()));
  PQfinish(c);
  return "postgresql:///" + name + "?host=" + std::string(host) + "&user=" + user;
#else
  return "postgresql-not-built";
#endif
}

class ServerProcess {
 public:
  struct Tls {
    std::string cert, key;
  };
  explicit ServerProcess(std::vector<std::string> extra = {}, Tls tls = {})
      : tls_(!tls.cert.empty()), db_(FreshDatabase()) {
    const std::string portFile = (dir_.path() / "port").string();
    std::vector<std::string> args = {MMA_SERVER_BINARY, "--port",          "0", "--port-file", portFile,
                                     "--data-dir",      dataDir().string()};
    if (!db_.empty()) args.insert(args.end(), {"--db", db_});
    if (tls_) args.insert(args.end(), {"--tls-cert", tls.cert, "--tls-key", tls.key});
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string log = logPath().string();
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen(log.c_str(), "w", stderr);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    for (int i = 0; i < 1000 && port_ == 0; ++i) {
      std::ifstream in(portFile);
      if (!(in >> port_)) port_ = 0;
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool ok() const { return port_ > 0; }
  // The store the server reports at start-up: "sqlite" or "postgresql".
  std::string expectedStore() const { return db_.empty() ? "sqlite" : "postgresql"; }
  // Options that start another server process on this one's data.
  std::vector<std::string> sameData() const {
    return db_.empty() ? std::vector<std::string>{"--data-dir", dataDir().string()}
                       : std::vector<std::string>{"--db", db_};
  }
  int port() const { return port_; }
  std::filesystem::path dataDir() const { return dir_.path() / "data"; }
  std::filesystem::path logPath() const { return dir_.path() / "server.log"; }
  std::string Log() const {
    std::ifstream in(logPath());
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The reply of a form post; "<status N>" when the status is not 200, "<no reply>" without one.
  std::string Post(const std::string& endpoint, const Fields& fields) const {
    return PostRaw(endpoint, FormEncode(fields));
  }
  std::string PostRaw(const std::string& endpoint, const std::string& body) const {
    httplib::Client client("127.0.0.1", port_);
    return Describe(client.Post(Path(endpoint), body, "application/x-www-form-urlencoded"));
  }
  std::string GetText(const std::string& endpoint) const {
    httplib::Client client("127.0.0.1", port_);
    return Describe(client.Get(Path(endpoint)));
  }

  // The server's rows, every column as text ("" for NULL).
  Rows Query(const std::string& sql) const {
    Rows rows;
#ifdef MMA_TEST_POSTGRES
    if (!db_.empty()) {
      PGconn* c = PQconnectdb(db_.c_str());
      PGresult* r = PQexec(c, sql.c_str());
      for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<std::string> row;
        for (int k = 0; k < PQnfields(r); ++k) row.emplace_back(PQgetvalue(r, i, k));
        rows.push_back(std::move(row));
      }
      PQclear(r);
      PQfinish(c);
      return rows;
    }
#endif
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir() / "server.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return rows;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          row.emplace_back(t ? t : "");
        }
        rows.push_back(std::move(row));
      }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
  }
  std::string One(const std::string& sql) const {
    const Rows r = Query(sql);
    return r.empty() || r.front().empty() ? "" : r.front().front();
  }

  // The admin command line on this server's data folder.
  int Admin(std::vector<std::string> args, std::string* output = nullptr) const {
    if (db_.empty())
      args.insert(args.begin(), {"admin", "--data-dir", dataDir().string()});
    else
      args.insert(args.begin(), {"admin", "--db", db_});
    return RunServerCommand(args, output);
  }

  static std::string Path(const std::string& endpoint) { return online::EndpointPath(endpoint); }
  static std::string Describe(const httplib::Result& r) {
    if (!r) return "<no reply>";
    if (r->status != 200) return "<status " + std::to_string(r->status) + ">";
    return r->body;
  }

 private:
  testsupport::TempDir dir_;
  bool tls_;
  std::string db_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace servertest
