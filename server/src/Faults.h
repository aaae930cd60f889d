#pragma once
// Scripted failures for journeys against a real server, read from a JSON file:
//   {"mp_sign": {"delay_ms": 2000}, "get": {"status": 503, "body": "busy", "times": "once"},
//    "upload": {"drop": true}}
// Per endpoint: a delay before the reply, a status and/or fixed body in place of the real reply, or
// a connection dropped after the headers; "times" is "always" (default) or "once".
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server {

struct Fault {
  int delayMs = 0;
  std::optional<int> status;
  std::optional<std::string> body;
  bool drop = false;
  bool once = false;
  // A fault that only delays lets the real handler answer afterwards.
  bool ReplacesReply() const { return status || body || drop; }
};

class Faults {
 public:
  // Throws std::runtime_error with the reason when the file does not read.
  void Load(const std::string& path);
  // The fault for this endpoint now, used up when it is a "once" fault.
  std::optional<Fault> Take(const std::string& endpoint);
  bool empty() const { return faults_.empty(); }

 private:
  std::mutex mutex_;
  std::map<std::string, Fault> faults_;
};

}  // namespace server
