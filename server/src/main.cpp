// mma_server: the game server process and its admin commands.
//   mma_server [--port N] [--bind ADDR] [--data-dir DIR] [--db URL] [--tls-cert F --tls-key F]
//              [--faults FILE] [--max-mxp N] [--result-interval S] [--rate-limit N] [--keep-copies N]
//              [--port-file FILE] [--watch-pid PID]
//   mma_server admin [--data-dir DIR | --db URL] COMMAND ARGS...
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Admin.h"
#include "Faults.h"
#include "GameServer.h"
#include "Store.h"
#include "online/ServerProtocol.h"

namespace {

// An HTTP date: "Sun, 27 Dec 2026 06:40:00 GMT" (fixed English names, whatever the locale).
std::string HttpDate(std::time_t t) {
  // Indexed by tm_wday, which counts from 0 at Sunday, and kMonths by tm_mon, which counts from 0
  // at January, so the order of both tables matters.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm tm{};
  // The reentrant form fills the local tm; replies are finished on several worker threads, which
  // would share gmtime's static buffer.
  gmtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

using namespace server;

// What main reads from the command line for DbTarget and Serve. An empty string means the option
// was not given, and watchPid 0 means no process is watched.
struct Options {
  int port = 8080;
  std::string bind = "127.0.0.1";
  std::string dataDir = "server-data";
  std::string db;
  std::string tlsCert, tlsKey, faults, portFile;
  long watchPid = 0;
  ServerLimits limits;
};

// A signal handler gets no context, so Stop finds the server here. Serve owns the object and sets
// this only while it is listening; null makes Stop do nothing.
std::atomic<httplib::Server*> running{nullptr};

void Stop(int) {
  if (httplib::Server* s = running.load()) s->stop();
}

// Returns the exit code 2 so that callers can write `return Usage(...)`; failures while running
// give 1 instead.
int Usage(const std::string& why) {
  std::cerr << "mma_server: " << why << "\n"
            << "usage: mma_server [--port N] [--bind ADDR] [--data-dir DIR] [--db URL]\n"
               "                  [--tls-cert FILE --tls-key FILE] [--faults FILE] [--max-mxp N]\n"
               "                  [--result-interval S] [--rate-limit N] [--keep-copies N]\n"
               "                  [--port-file FILE] [--watch-pid PID]\n"
               "       mma_server admin [--data-dir DIR | --db URL] COMMAND ARGS...\n"
            << AdminUsage();
  return 2;
}

// Takes the whole string or nothing: "80x" parses as 80 but stops at the x, so it is refused, as
// are an empty string and a number too large for long. Negative numbers pass, so callers check the
// range.
bool ToInt(const std::string& s, long& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// The database target: --db, else <data dir>/server.db (the folder is made when missing).
std::string DbTarget(const Options& o) {
  if (!o.db.empty()) return o.db;
  std::filesystem::create_directories(o.dataDir);
  return (std::filesystem::path(o.dataDir) / "server.db").string();
}

// Checks the options before touching the database, migrates before listening, and then blocks
// until the server is stopped. Returns 0 after a stop, 1 when the certificate or port fails, 2 for
// refused options.
int Serve(const Options& o) {
  const bool loopback = online::IsLoopbackHost(o.bind);
  if (!loopback && (o.tlsCert.empty() || o.tlsKey.empty()))
    return Usage("binding to " + o.bind + " needs --tls-cert and --tls-key");
  if (!o.faults.empty() && !loopback) return Usage("--faults is only allowed on a loopback address");
  // Off loopback the first check already demands both, so this catches a lone certificate or key
  // on a loopback address.
  if (o.tlsCert.empty() != o.tlsKey.empty()) return Usage("--tls-cert and --tls-key go together");

  // Declared before the GameServer, which gets a plain pointer to it, so it is destroyed after it.
  // Stays null without --faults.
  std::unique_ptr<Faults> faults;
  if (!o.faults.empty()) {
    faults = std::make_unique<Faults>();
    faults->Load(o.faults);
  }
  Store store(OpenDatabase(DbTarget(o)));
  const int migrated = store.Migrate();
  std::cerr << "mma_server: " << store.Kind() << " store ready, " << migrated << " migration(s) applied\n";

  std::unique_ptr<httplib::Server> http;
  if (!o.tlsCert.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(o.tlsCert.c_str(), o.tlsKey.c_str());
    // The constructor does not throw on unreadable files; only is_valid tells.
    if (!tls->is_valid()) {
      std::cerr << "mma_server: cannot load the TLS certificate or key\n";
      return 1;
    }
    http = std::move(tls);
  } else {
    http = std::make_unique<httplib::Server>();
  }
  GameServer game(store, o.limits, faults.get());
  game.Mount(*http);
  http->set_read_timeout(10, 0);
  http->set_write_timeout(10, 0);
  // Every reply carries the time of day (the game's daily calendar dates itself by it), and the
  // root answers so a client can ask for just that.
  http->set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", HttpDate(std::time(nullptr)));
  });
  http->Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("mma_server\n", "text/plain"); });
  // Content (intro video, archive) is plain files in <data folder>/content, served under /content.
  const auto content = std::filesystem::path(o.dataDir) / "content";
  // With an error code, a folder that cannot be made does not throw; the server then runs without
  // /content.
  std::error_code contentError;
  std::filesystem::create_directories(content, contentError);
  if (std::filesystem::is_directory(content)) {
    // The mount refuses paths that climb out of the folder ("..") before touching the disk.
    http->set_mount_point("/content", content.string());
    http->set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // Searching backwards from position 0 is a "starts with" test: "/content/a.mp4" is logged,
      // "/" is not.
      if (req.path.rfind("/content/", 0) != 0) return;
      // One lock for all worker threads, so that log lines do not mix.
      static std::mutex m;
      std::lock_guard lock(m);
      std::cerr << "content " << req.method << " " << req.path << " " << res.status << std::endl;
    });
  }

  int port = o.port;
  // Port 0 lets the system choose a free port; from here on `port` holds the real one, or -1 on
  // failure.
  if (port == 0) {
    port = http->bind_to_any_port(o.bind);
  } else if (!http->bind_to_port(o.bind, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "mma_server: cannot listen on " << o.bind << ":" << o.port << "\n";
    return 1;
  }
  if (!o.portFile.empty()) {
    const std::string tmp = o.portFile + ".tmp";
    // The temporary stream closes at the end of this statement, so the number is fully written
    // before the rename.
    std::ofstream(tmp) << port << "\n";
    std::filesystem::rename(tmp, o.portFile);  // readers never see half a number
  }
  std::cerr << "mma_server: serving " << (o.tlsCert.empty() ? "http" : "https") << "://" << o.bind << ":" << port
            << (faults ? " with scripted faults" : "") << std::endl;

  // Set before the handlers are installed, so a signal they catch finds the server.
  running = http.get();
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::thread watcher;
  std::atomic<bool> done{false};
  if (o.watchPid > 0) {
    // Stops with the process that started it, even when that one was killed.
    watcher = std::thread([&] {
      while (!done) {
        // Signal 0 only asks whether the process exists. ESRCH means it is gone; another error,
        // such as lacking permission, keeps the server running.
        if (::kill(static_cast<pid_t>(o.watchPid), 0) != 0 && errno == ESRCH) {
          http->stop();
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
  }
  http->listen_after_bind();
  // Ends the watcher's loop when the server stopped for another reason. The thread uses locals of
  // this function, so it must be joined before returning, which can take one 200 ms sleep.
  done = true;
  running = nullptr;
  if (watcher.joinable()) watcher.join();
  std::cerr << "mma_server: stopped\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options o;
  const bool admin = !args.empty() && args.front() == "admin";
  std::size_t i = admin ? 1 : 0;
  std::vector<std::string> rest;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // Consumes the next argument, so callers must test hasValue first.
    auto value = [&]() -> std::string { return args[++i]; };
    // Moves on only when the number parses. With "--port 70000" it does move on, but the range
    // test fails and the chain ends in Usage; `a` still refers to "--port", so the message names
    // the option.
    auto number = [&](long& out) {
      if (!hasValue || !ToInt(args[i + 1], out)) return false;
      ++i;
      return true;
    };
    long n = 0;
    // These two come before the admin branch, so they work anywhere in an admin line: "admin --db
    // X cmd 1" leaves "cmd 1" in rest. Other server options are not parsed there.
    if (a == "--data-dir" && hasValue)
      o.dataDir = value();
    else if (a == "--db" && hasValue)
      o.db = value();
    else if (admin)
      rest.push_back(a);
    else if (a == "--port" && number(n) && n >= 0 && n < 65536)
      o.port = static_cast<int>(n);
    else if (a == "--bind" && hasValue)
      o.bind = value();
    else if (a == "--tls-cert" && hasValue)
      o.tlsCert = value();
    else if (a == "--tls-key" && hasValue)
      o.tlsKey = value();
    else if (a == "--faults" && hasValue)
      o.faults = value();
    else if (a == "--port-file" && hasValue)
      o.portFile = value();
    else if (a == "--watch-pid" && number(n) && n > 0)
      o.watchPid = n;
    else if (a == "--max-mxp" && number(n) && n >= 0)
      o.limits.maxMxp = static_cast<int>(n);
    else if (a == "--result-interval" && number(n) && n >= 0)
      o.limits.resultIntervalS = static_cast<int>(n);
    else if (a == "--rate-limit" && number(n) && n >= 0)
      o.limits.ratePerMinute = static_cast<int>(n);
    else if (a == "--keep-copies" && number(n) && n >= 1)
      o.limits.keepCopies = static_cast<int>(n);
    else
      return Usage("bad option " + a);
  }
  // Errors thrown while opening the database, migrating or writing the port file end here as one
  // line and exit code 1.
  try {
    if (admin) {
      if (rest.empty()) return Usage("admin needs a command");
      Store store(OpenDatabase(DbTarget(o)));
      // Brings the database up to date first, since a command may run before any server has used
      // it.
      store.Migrate();
      return RunAdmin(store, rest, std::cout, std::cerr);
    }
    return Serve(o);
  } catch (const std::exception& e) {
    std::cerr << "mma_server: " << e.what() << "\n";
    return 1;
  }
}
