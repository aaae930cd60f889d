#pragma once
// The HTTP client: form posts, GETs and downloads on libcurl's multi interface. Starting a request
// never blocks; the engine calls Http::Update() once per frame, which moves every transfer on as
// far as it can without waiting, and the caller polls its request's `done` flag.
//
// - The client owns the transfers: a request runs to its end even when the caller drops its
//   handle, and the handle keeps the reply readable for as long as it is held.
// - An address that is empty, malformed, or not http/https fails at once (done, error set).
//   Redirects are followed, to http and https only. HTTPS uses the system's certificate store
//   (or the file in the setting HttpCaFile) with peer and host checks on.
// - Form fields are encoded by the client (application/x-www-form-urlencoded, in the order given),
//   so no value can change the form.
// - Settings: HttpConnectTimeoutMs, HttpTotalTimeoutMs (posts and GETs), HttpDownloadTimeoutMs,
//   HttpMaxReplyBytes (posts and GETs), HttpMaxDownloadBytes (downloads), HttpCaFile.
// - A failed request is a finished one: `done` set, `error` tells why, `text` holds whatever
//   arrived; a time-out's error begins with "timed out". A reply with an HTTP status of 400 or more is failed too
//   ("HTTP/1.1 500 ..."), with its body in `text`.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// A request as its caller sees it; the client fills it in while Update runs.
struct HttpReply {
  bool done = false;
  long status = 0;                                           // HTTP status of the last response; 0 when none arrived
  std::string error;                                         // empty on success
  std::string text;                                          // the body (empty for downloads to a file)
  std::vector<std::pair<std::string, std::string>> headers;  // of the last response, in order
  std::string file;  // downloads to a file: the data-folder path, written once done without error

  bool ok() const { return done && error.empty(); }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  // The value of a header (name in any case; the last one when repeated); empty when absent.
  std::string_view Header(std::string_view name) const;
};

using HttpRequest = std::shared_ptr<const HttpReply>;

struct HttpAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // IPv6 literals without brackets
  int port = 0;        // the scheme's default when not given
};

class Http {
 public:
  static HttpRequest Post(std::string_view url, const HttpFields& fields);
  static HttpRequest Get(std::string_view url);
  // The body to memory (`text`, `bytes()`), capped by HttpMaxDownloadBytes.
  static HttpRequest Download(std::string_view url);
  // The body to a data-folder file, written whole: it appears under its name only when the
  // download succeeded, replacing an older file; a failed one leaves the old file as it was.
  static HttpRequest DownloadToFile(std::string_view url, std::string_view dataPath);
  // The same with a cap of its own (never above HttpMaxDownloadBytes); a longer body fails.
  static HttpRequest DownloadToFile(std::string_view url, std::string_view dataPath, std::size_t maxBytes);

  // Moves every transfer on without waiting; once per frame.
  static void Update();
  // Requests not yet done.
  static int PendingCount();
  // At quit: waits until no post is in flight, at most `maxSeconds`; returns the posts still going.
  // GETs and downloads do not hold it up.
  static int FlushPending(double maxSeconds);
  // Ends every transfer (done, error "cancelled") and frees the connections.
  static void Shutdown();

  // The form body for `fields`: name=value pairs joined by "&", each side form-encoded.
  static std::string EncodeForm(const HttpFields& fields);
  // Splits an http or https address; none (with `error`) when it is not one.
  static std::optional<HttpAddress> ParseUrl(std::string_view url, std::string& error);
};

}  // namespace eng
