/*
 * Builds download addresses from a configured base and rules on which may be fetched. Address runs
 * its result through IsAllowed, so callers need only test for an empty string; a caller holding a
 * whole address asks IsAllowed itself.
 */
#include "shell/ContentServer.h"

#include "online/ServerProtocol.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace content {

std::string Address(std::string_view path) {
  std::string base = eng::Settings::Get("ContentServerUrl");
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) {
    eng::Log::Warning("content: ContentServerUrl is not set");
    return {};
  }
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Both sides were trimmed, so a base ending in "/" and the path "/a.mp4" join with one slash.
  std::string url = base + "/" + std::string(path);
  return IsAllowed(url) ? url : std::string();
}

bool IsAllowed(std::string_view url) {
  std::string error;
  const auto address = eng::Http::ParseUrl(url, error);
  if (!address) {
    eng::Log::Warning("content: refused address: " + error);
    return false;
  }
  if (address->scheme == "http" && !online::IsLoopbackHost(address->host)) {
    eng::Log::Warning("content: plain http to " + address->host + " refused: use https");
    return false;
  }
  return true;
}

std::size_t Cap(std::string_view name, std::size_t fallback) {
  const int v = eng::Settings::GetInt(name, 0);
  // Zero and negative values give the fallback too, so the setting cannot remove the cap.
  return v > 0 ? static_cast<std::size_t>(v) : fallback;
}

}  // namespace content
