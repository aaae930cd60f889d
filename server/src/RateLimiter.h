#pragma once
// Requests per key (a device's support code, or the peer address when a request names no device)
// in a fixed one-minute window. Kept in the process: behind several processes each counts its own.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace server {

class RateLimiter {
 public:
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
  // False when this request is over the limit (0 = no limit).
  bool Allow(const std::string& key);

 private:
  struct Window {
    std::chrono::steady_clock::time_point start;
    int count = 0;
  };
  int perMinute_;
  std::mutex mutex_;
  std::map<std::string, Window> windows_;
};

}  // namespace server
