#include "RateLimiter.h"

namespace server {

bool RateLimiter::Allow(const std::string& key) {
  if (perMinute_ <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // Old windows go, so the map stays as small as the set of recently active devices.
  if (windows_.size() > 10000)
    std::erase_if(windows_, [&](const auto& kv) { return now - kv.second.start > std::chrono::minutes(1); });
  Window& w = windows_[key];
  if (w.count == 0 || now - w.start >= std::chrono::minutes(1)) {
    w.start = now;
    w.count = 0;
  }
  return ++w.count <= perMinute_;
}

}  // namespace server
