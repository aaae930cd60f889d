/*
 * Runs HTTP requests side by side on one curl multi handle. Start checks the address, prepares a
 * curl handle with its Transfer and gives the caller a shared reply at once. The network work
 * happens in Update, where curl calls OnHeader and OnBody to fill the reply or a temporary file;
 * Finish then settles the error and moves a complete file into place. The single Client is shared
 * without a lock, so requests and updates have to come from one thread.
 */
#include "platform/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/DataFiles.h"
#include "platform/FormEncoding.h"
#include "platform/Settings.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultConnectTimeoutMs = 10'000;
constexpr int kDefaultTotalTimeoutMs = 30'000;
constexpr int kDefaultDownloadTimeoutMs = 600'000;
constexpr int kDefaultMaxReplyBytes = 8 * 1024 * 1024;
constexpr int kDefaultMaxDownloadBytes = 512 * 1024 * 1024;
constexpr long kMaxRedirects = 10;

enum class Kind { Post, Get, Download };

// One request in flight. Curl keeps raw pointers to it for the callbacks, so it lives behind a
// unique_ptr and stays put when the vector grows. Whoever ends it must close the file and free the
// curl handle.
struct Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpReply> reply;
  Kind kind = Kind::Get;
  std::size_t cap = 0;
  std::size_t received = 0;
  bool overCap = false;
  std::string statusLine;  // of the last response
  // Downloads to a file.
  int fd = -1;
  std::string writeError;
  fs::path finalPath, tempPath;
  std::string dataPath;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct Client {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::uint64_t nextTemp = 0;

  ~Client() { Clear("cancelled"); }

  // Made on first use and again after Clear has dropped it, so a request can still start after
  // Shutdown.
  CURLM* Multi() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!multi) multi = curl_multi_init();
    return multi;
  }

  // Curl wants each easy handle taken out of the multi handle before either is freed, hence the
  // order. Half-written files are removed, and callers still holding a reply see it done with this
  // error.
  void Clear(const char* why) {
    for (auto& t : transfers) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      if (t->fd >= 0) {
        ::close(t->fd);
        ::unlink(t->tempPath.c_str());
      }
      t->reply->error = why;
      t->reply->done = true;
    }
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
  }
};

Client& GetClient() {
  static Client client;
  return client;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Curl takes any return value other than the byte count as an order to abort. With cap 10 and 8
// bytes received, a block of 2 still fits, while a block of 3 would make 11 and ends the transfer
// with the first 8 kept.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.received + n > t.cap) {
    t.overCap = true;
    return 0;  // aborts the transfer
  }
  t.received += n;
  if (t.fd < 0) {
    t.reply->text.append(data, n);
    return n;
  }
  for (size_t done = 0; done < n;) {
    const ssize_t w = ::write(t.fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      t.writeError = "cannot write " + t.finalPath.string() + ": " + std::strerror(w < 0 ? errno : ENOSPC);
      return 0;
    }
    done += static_cast<size_t>(w);
  }
  return n;
}

// Curl passes one line per call, status line and closing blank line included. The blank line
// matches neither branch, but its size must be returned too or curl aborts.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  const std::string_view line = Trim(std::string_view(data, n));
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim 100): its headers replace the last ones.
    t.reply->headers.clear();
    t.statusLine = line;
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    t.reply->headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return n;
}

// The reply is finished from the start and does not enter the client's list, so PendingCount
// leaves it out.
HttpRequest Failed(std::string error) {
  auto reply = std::make_shared<HttpReply>();
  reply->done = true;
  reply->error = std::move(error);
  return reply;
}

// Only posts pass fields. An empty dataPath keeps the body in memory, and maxBytes 0 adds no cap
// to the one from the settings. Each early return frees what was acquired before it, because
// Transfer has no destructor to do so.
HttpRequest Start(std::string_view url, Kind kind, const HttpFields* fields, std::string_view dataPath,
                  std::size_t maxBytes = 0) {
  std::string error;
  if (!Http::ParseUrl(url, error)) return Failed(std::move(error));

  Client& client = GetClient();
  CURLM* multi = client.Multi();
  CURL* easy = curl_easy_init();
  if (!multi || !easy) {
    if (easy) curl_easy_cleanup(easy);
    return Failed("HTTP client unavailable");
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->kind = kind;
  t->reply = std::make_shared<HttpReply>();

  const bool download = kind == Kind::Download;
  // A negative setting becomes 0, and OnBody then refuses the first byte.
  t->cap = static_cast<std::size_t>(
      std::max(0, Settings::GetInt(download ? "HttpMaxDownloadBytes" : "HttpMaxReplyBytes",
                                   download ? kDefaultMaxDownloadBytes : kDefaultMaxReplyBytes)));
  if (maxBytes > 0) t->cap = std::min(t->cap, maxBytes);
  if (!dataPath.empty()) {
    const auto path = DataFiles::Resolve(dataPath);
    if (!path) {
      curl_easy_cleanup(easy);
      return Failed("refused data-folder path \"" + std::string(dataPath) + "\"");
    }
    t->finalPath = *path;
    // Placed beside the final file so that the later rename stays in one folder. The counter keeps
    // two downloads to one path apart: the third file download, to "a.bin", writes "a.bin.part3".
    t->tempPath = fs::path(*path) += ".part" + std::to_string(++client.nextTemp);
    t->dataPath = dataPath;
    // O_TRUNC empties a leftover of an earlier run, since the counter restarts with the process;
    // O_NOFOLLOW makes the open fail when the name is a symbolic link.
    t->fd = ::open(t->tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (t->fd < 0) {
      curl_easy_cleanup(easy);
      return Failed("cannot write " + path->string() + ": " + std::strerror(errno));
    }
  }

  const std::string urlText(url);
  curl_easy_setopt(easy, CURLOPT_URL, urlText.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // never wait for a name lookup thread at cleanup
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const std::string ca = Settings::Get("HttpCaFile"); !ca.empty())
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(Settings::GetInt("HttpConnectTimeoutMs", kDefaultConnectTimeoutMs)));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(download ? Settings::GetInt("HttpDownloadTimeoutMs", kDefaultDownloadTimeoutMs)
                                              : Settings::GetInt("HttpTotalTimeoutMs", kDefaultTotalTimeoutMs)));
  // Ends a reply early when its announced length is over the cap; OnBody counts the bytes where
  // none is announced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  if (kind == Kind::Post) {
    const std::string body = Http::EncodeForm(*fields);
    // The size must be set before the body, because the next call copies that many bytes out of
    // this short-lived string.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }

  // Adding sends nothing yet; the next Update gets the transfer going.
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    if (t->fd >= 0) {
      ::close(t->fd);
      ::unlink(t->tempPath.c_str());
    }
    curl_easy_cleanup(easy);
    return Failed("HTTP client unavailable");
  }
  HttpRequest handle = t->reply;
  client.transfers.push_back(std::move(t));
  return handle;
}

// Must run before the easy handle is freed, as the status is read from it. Going over the cap or
// failing to write also shows up as a curl error, so those two are tested first to keep their
// clearer text.
void Finish(Transfer& t, CURLcode code) {
  HttpReply& reply = *t.reply;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    reply.error = "reply larger than " + std::to_string(t.cap) + " bytes";
  } else if (!t.writeError.empty()) {
    reply.error = t.writeError;
  } else if (code != CURLE_OK) {
    reply.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    // One plain marker for every kind of time-out (connect, total), whatever curl's wording.
    if (code == CURLE_OPERATION_TIMEDOUT) reply.error = "timed out: " + reply.error;
  } else if (reply.status >= 400) {
    // Curl counts such a reply as a success, so the error is made here, for example "HTTP/1.1 404
    // Not Found".
    reply.error = t.statusLine.empty() ? "HTTP " + std::to_string(reply.status) : t.statusLine;
  }
  // Each step needs the ones before it to have succeeded, except the close, which happens either
  // way. The rename replaces an older file in one step; after a failure the temporary file is
  // removed instead.
  if (t.fd >= 0) {
    // Flushed before the rename, like every whole-file write of the data folder.
    if (reply.error.empty() && ::fdatasync(t.fd) != 0) reply.error = "cannot write " + t.finalPath.string();
    const bool closed = ::close(t.fd) == 0;
    t.fd = -1;
    if (reply.error.empty() && !closed) reply.error = "cannot write " + t.finalPath.string();
    if (reply.error.empty() && std::rename(t.tempPath.c_str(), t.finalPath.c_str()) != 0)
      reply.error = "cannot write " + t.finalPath.string() + ": " + std::strerror(errno);
    if (reply.error.empty()) {
      reply.file = t.dataPath;
    } else {
      ::unlink(t.tempPath.c_str());
    }
  }
  reply.done = true;
}

bool IsPost(const std::unique_ptr<Transfer>& t) { return t->kind == Kind::Post; }

}  // namespace

std::string_view HttpReply::Header(std::string_view name) const {
  // Searched from the back, so the last of repeated headers wins.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
    if (EqualsNoCase(it->first, name)) return it->second;
  }
  return {};
}

std::string Http::EncodeForm(const HttpFields& fields) { return EncodeFormBody(fields); }

std::optional<HttpAddress> Http::ParseUrl(std::string_view url, std::string& error) {
  if (Trim(url).empty()) {
    error = "empty address";
    return std::nullopt;
  }
  // The URL parser forgives "http://" and "http:///path" by guessing a host; an address must name
  // its own, so the text between "//" and the path is checked first.
  if (const std::size_t sep = url.find("://"); sep != std::string_view::npos) {
    // In "user@:80/x" the cut at the slash leaves "user@:80" and dropping the user part leaves
    // ":80", a port without a host, which is refused.
    std::string_view authority = url.substr(sep + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':') {
      error = "malformed address \"" + std::string(url) + "\": no host";
      return std::nullopt;
    }
  }
  CURLU* u = curl_url();
  if (!u) {
    error = "out of memory";
    return std::nullopt;
  }
  const std::string text(url);
  std::optional<HttpAddress> out;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  // With flags 0 curl refuses a text without a scheme instead of guessing one.
  if (const CURLUcode rc = curl_url_set(u, CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK) {
    error = "malformed address \"" + text + "\": " + curl_url_strerror(rc);
  } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https"))) {
    error = "unsupported address \"" + text + "\": only http and https";
  } else if (curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !*host) {
    error = "malformed address \"" + text + "\": no host";
  } else if (curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) != CURLUE_OK) {
    error = "malformed address \"" + text + "\": bad port";
  } else {
    HttpAddress a;
    a.scheme = scheme;
    std::transform(a.scheme.begin(), a.scheme.end(), a.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    a.host = host;
    if (a.host.size() > 2 && a.host.front() == '[' && a.host.back() == ']')
      a.host = a.host.substr(1, a.host.size() - 2);
    // The default-port flag has filled in a missing port, such as 443 for https, so there is text
    // to convert.
    a.port = std::atoi(port);
    out = std::move(a);
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return out;
}

HttpRequest Http::Post(std::string_view url, const HttpFields& fields) { return Start(url, Kind::Post, &fields, {}); }
HttpRequest Http::Get(std::string_view url) { return Start(url, Kind::Get, nullptr, {}); }
HttpRequest Http::Download(std::string_view url) { return Start(url, Kind::Download, nullptr, {}); }

HttpRequest Http::DownloadToFile(std::string_view url, std::string_view dataPath) {
  // Start would take an empty path as a download to memory.
  if (dataPath.empty()) return Failed("no file to download into");
  return Start(url, Kind::Download, nullptr, dataPath);
}

HttpRequest Http::DownloadToFile(std::string_view url, std::string_view dataPath, std::size_t maxBytes) {
  if (dataPath.empty()) return Failed("no file to download into");
  return Start(url, Kind::Download, nullptr, dataPath, maxBytes);
}

void Http::Update() {
  Client& client = GetClient();
  // Also covers the time before the first request and after Shutdown, when multi is null.
  if (client.transfers.empty()) return;
  int running = 0;
  curl_multi_perform(client.multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(client.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Copied now because removing the handle below invalidates msg.
    const CURLcode code = msg->data.result;
    auto it = std::find_if(client.transfers.begin(), client.transfers.end(),
                           [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    curl_multi_remove_handle(client.multi, easy);
    if (it != client.transfers.end()) {
      Finish(**it, code);
      std::swap(*it, client.transfers.back());
      client.transfers.pop_back();
    }
    curl_easy_cleanup(easy);
  }
}

int Http::PendingCount() { return static_cast<int>(GetClient().transfers.size()); }

// Drives everything through Update, so GETs and downloads move on too while it waits. Update runs
// before the clock is checked, so maxSeconds 0 still gives posts one push.
int Http::FlushPending(double maxSeconds) {
  Client& client = GetClient();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
  while (true) {
    Update();
    const auto posts = std::count_if(client.transfers.begin(), client.transfers.end(), IsPost);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (posts == 0 || left.count() <= 0) return static_cast<int>(posts);
    // Wakes early when a socket is ready: with 120 ms left it sleeps at most 50, with 20 left at
    // most 20.
    curl_multi_poll(client.multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 50)), nullptr);
  }
}

// Posts in flight are dropped too, so FlushPending has to come first if they matter.
void Http::Shutdown() { GetClient().Clear("cancelled"); }

}  // namespace eng
