/*
 * Tests whether a host accepts a TCP connection, through a libcurl multi handle that is advanced
 * in short steps. Start turns the text into a host and port, sets up the transfer and takes the
 * first step. Later queries of the result go through Poll, which moves the transfer on and, at its
 * end, records the outcome and frees the handles, so the result outlives them.
 */
#include "platform/NetProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>

#include "platform/Http.h"
#include "platform/Settings.h"

namespace eng {

namespace {

constexpr int kDefaultTimeoutMs = 2000;
constexpr int kDefaultPort = 80;

struct Target {
  std::string host;
  int port = kDefaultPort;
};

// The whole text must be a number from 1 to 65535: "80x" stops short of the end, "" gives an error
// code and "0" is out of range, so all three yield nothing.
std::optional<int> ReadPort(std::string_view text) {
  int port = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || ptr != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return port;
}

// Start pastes the host into a URL, so characters such as '/', '@' or '?', which would change its
// meaning, are refused.
bool HostCharsOk(std::string_view host, bool ipv6) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [ipv6](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return ipv6 ? (std::isxdigit(c) || c == ':' || c == '.') : (std::isalnum(c) || c == '.' || c == '-' || c == '_');
  });
}

std::optional<Target> ParseTarget(std::string_view address, std::string& error) {
  while (!address.empty() && std::isspace(static_cast<unsigned char>(address.front()))) address.remove_prefix(1);
  while (!address.empty() && std::isspace(static_cast<unsigned char>(address.back()))) address.remove_suffix(1);
  if (address.empty()) {
    error = "empty address";
    return std::nullopt;
  }
  Target t;
  bool ipv6 = false;
  if (address.find("://") != std::string_view::npos) {
    const auto url = Http::ParseUrl(address, error);
    if (!url) return std::nullopt;
    t.host = url->host;
    t.port = url->port;
    ipv6 = t.host.find(':') != std::string::npos;
  } else if (address.front() == '[') {
    // "[::1]:8080" has its bracket at index 4, giving host "::1" and rest ":8080"; anything after
    // the bracket must be a colon and a valid port.
    const std::size_t close = address.find(']');
    if (close == std::string_view::npos) {
      error = "malformed address \"" + std::string(address) + "\"";
      return std::nullopt;
    }
    t.host = address.substr(1, close - 1);
    const std::string_view rest = address.substr(close + 1);
    if (!rest.empty()) {
      const auto port = rest.front() == ':' ? ReadPort(rest.substr(1)) : std::nullopt;
      if (!port) {
        error = "malformed address \"" + std::string(address) + "\"";
        return std::nullopt;
      }
      t.port = *port;
    }
    ipv6 = true;
  } else if (std::count(address.begin(), address.end(), ':') >= 2) {
    // Without brackets a port can't be told from the last group, so "::1:8080" is all host and
    // keeps port 80.
    t.host = address;
    ipv6 = true;
  } else if (const std::size_t colon = address.find(':'); colon != std::string_view::npos) {
    t.host = address.substr(0, colon);
    const auto port = ReadPort(address.substr(colon + 1));
    if (!port) {
      error = "malformed address \"" + std::string(address) + "\": bad port";
      return std::nullopt;
    }
    t.port = *port;
  } else {
    t.host = address;
  }
  // Also catches an empty host, as in ":80".
  if (!HostCharsOk(t.host, ipv6)) {
    error = "malformed address \"" + std::string(address) + "\"";
    return std::nullopt;
  }
  return t;
}

}  // namespace

NetProbe::~NetProbe() { Release(); }

// libcurl wants the easy handle out of the multi handle before either is freed. Nulling both lets
// Start, Poll and the destructor call this whether or not a probe is running.
void NetProbe::Release() const {
  if (easy_) {
    if (multi_) curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
  }
  if (multi_) curl_multi_cleanup(multi_);
  easy_ = nullptr;
  multi_ = nullptr;
}

void NetProbe::Start(std::string_view address) {
  Release();
  address_ = address;
  timeMs_ = -1;
  error_.clear();
  // Failed stands until the transfer is added, so each early return below leaves a finished probe.
  state_ = State::Failed;
  const auto target = ParseTarget(address, error_);
  if (!target) return;

  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  const bool ipv6 = target->host.find(':') != std::string::npos;
  const std::string url =
      "http://" + (ipv6 ? "[" + target->host + "]" : target->host) + ":" + std::to_string(target->port) + "/";
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  if (!multi_ || !easy_) {
    Release();
    error_ = "probe unavailable";
    return;
  }
  const long timeoutMs = Settings::GetInt("NetProbeTimeoutMs", kDefaultTimeoutMs);
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");  // the address itself, not a proxy in between
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // Lets cleanup return without waiting for a name lookup still under way.
  curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
  if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
    Release();
    error_ = "probe unavailable";
    return;
  }
  state_ = State::Running;
  Poll();
}

void NetProbe::Poll() const {
  if (state_ != State::Running) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    if (msg->data.result == CURLE_OK) {
      curl_off_t micros = 0;
      // Counted from the start of the transfer, name lookup included; 1999 microseconds become 1
      // ms, and a very quick answer gives 0.
      curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &micros);
      timeMs_ = static_cast<int>(micros / 1000);
      state_ = State::Done;
    } else {
      error_ = curl_easy_strerror(msg->data.result);
      state_ = State::Failed;
    }
    // The message lives in the multi handle, so it is read before this, and the return keeps the
    // loop off the freed handle.
    Release();  // closes the connection
    return;
  }
}

bool NetProbe::done() const {
  Poll();
  return state_ == State::Done;
}

bool NetProbe::failed() const {
  Poll();
  return state_ == State::Failed;
}

int NetProbe::timeMs() const {
  Poll();
  return timeMs_;
}

const std::string& NetProbe::error() const {
  Poll();
  return error_;
}

}  // namespace eng
