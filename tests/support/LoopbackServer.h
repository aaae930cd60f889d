#pragma once
// A scripted HTTP server on 127.0.0.1 for tests: it starts on a free port in its own threads when
// constructed and stops when destroyed. It records every request (method, path, query, form fields
// in the order sent, raw body, headers) and answers each path with a scripted reply: a status and
// body, an optional delay, a body streamed in pieces, or a connection dropped before the body.
// Paths without a script answer 404. Pass TLS files for an HTTPS server. A connection the client
// keeps alive holds up the server's stop for up to a second: close the client's connections first
// (eng::Http::Shutdown) when a server goes away before the test ends.
// Also here: ClosedPort (refused connections) and SilentListener (connections that never complete).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string query;                                        // raw, without "?"
  std::vector<std::pair<std::string, std::string>> fields;  // form fields of the body, decoded, in order
  std::string body;
  std::multimap<std::string, std::string> headers;  // names as sent

  std::string Header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
      if (std::equal(k.begin(), k.end(), name.begin(), name.end(),
                     [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); }))
        return v;
    }
    return {};
  }
};

struct ScriptedReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  int delayMs = 0;             // before the reply starts
  bool drop = false;           // sends the headers, then closes the connection without the body
  std::size_t chunkBytes = 0;  // > 0: the body goes out in pieces of this size, chunked, without a length
  int chunkDelayMs = 0;        // pause between pieces
};

struct TlsFiles {
  std::string certificate;
  std::string privateKey;
};

class LoopbackServer {
 public:
  LoopbackServer() : LoopbackServer(TlsFiles{}) {}
  explicit LoopbackServer(const TlsFiles& tls) : tls_(!tls.certificate.empty()) {
    if (tls_) {
      server_ = std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.privateKey.c_str());
    } else {
      server_ = std::make_unique<httplib::Server>();
    }
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->set_keep_alive_max_count(100);
    server_->set_keep_alive_timeout(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ > 0) {
      thread_ = std::thread([this] { server_->listen_after_bind(); });
      // stop() only works once the accept loop runs.
      for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool ok() const { return port_ > 0 && server_->is_valid(); }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (https for a TLS server), no trailing slash.
  std::string url() const { return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_); }

  // Every request to `path` gets this reply (replacing an earlier script and any queued replies).
  void Reply(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    queued_.erase(path);
    replies_[path] = std::move(reply);
  }
  void Reply(const std::string& path, int status, std::string body) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    Reply(path, std::move(r));
  }
  // The next request to `path` gets this reply; after the queue runs out, the Reply script holds.
  void ReplyOnce(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    queued_[path].push_back(std::move(reply));
  }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<RecordedRequest> RequestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::size_t RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }
  // Waits (in the test's thread) until `count` requests have arrived; false on time-out.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
  }

  // Decodes an application/x-www-form-urlencoded body, keeping the order and repeated names.
  static std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    if (body.empty()) return out;
    std::size_t start = 0;
    while (start <= body.size()) {
      std::size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      const std::string pair = body.substr(start, end - start);
      const std::size_t eq = pair.find('=');
      out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
      start = end + 1;
    }
    return out;
  }

 private:
  static std::string Decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        out += ' ';
      } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
                 std::isxdigit((unsigned char)s[i + 2])) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    if (const auto q = req.target.find('?'); q != std::string::npos) rec.query = req.target.substr(q + 1);
    rec.body = req.body;
    for (const auto& [k, v] : req.headers) rec.headers.emplace(k, v);
    if (rec.Header("Content-Type").starts_with("application/x-www-form-urlencoded")) rec.fields = DecodeForm(req.body);

    ScriptedReply reply;
    reply.status = 404;
    reply.body = "no script for " + req.path;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(rec));
      if (auto q = queued_.find(req.path); q != queued_.end() && !q->second.empty()) {
        reply = std::move(q->second.front());
        q->second.pop_front();
      } else if (auto it = replies_.find(req.path); it != replies_.end()) {
        reply = it->second;
      }
    }
    arrived_.notify_all();
    if (reply.delayMs > 0 && !Sleep(reply.delayMs)) return;

    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k, v);
    if (reply.drop) {
      res.set_content_provider(reply.body.size() + 1, reply.contentType,
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    } else if (reply.chunkBytes > 0) {
      auto body = std::make_shared<std::string>(std::move(reply.body));
      const std::size_t piece = reply.chunkBytes;
      const int pause = reply.chunkDelayMs;
      res.set_chunked_content_provider(reply.contentType,
                                       [this, body, piece, pause](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset >= body->size()) {
                                           sink.done();
                                           return true;
                                         }
                                         if (pause > 0 && offset > 0 && !Sleep(pause)) return false;
                                         sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                                         return true;
                                       });
    } else {
      res.set_content(reply.body, reply.contentType);
    }
  }

  // False when the server is stopping, so no handler holds up the destructor.
  bool Sleep(int ms) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  bool tls_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_, wake_;
  bool stopping_ = false;
  std::map<std::string, ScriptedReply> replies_;
  std::map<std::string, std::deque<ScriptedReply>> queued_;
  std::vector<RecordedRequest> requests_;
};

// A port on 127.0.0.1 where nothing listens, so connecting is refused.
inline int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// A listener on 127.0.0.1 whose accept queue is full, so a new connection is never answered:
// it stands for a host that is down or dropped by a firewall.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    for (int& c : fillers_) {
      c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~SilentListener() {
    for (int c : fillers_) ::close(c);
    ::close(fd_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1, port_ = 0;
  int fillers_[2] = {-1, -1};
};

}  // namespace testsupport
