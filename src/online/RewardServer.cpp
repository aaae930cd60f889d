/*
 * Builds the form post for the reward server and judges the addresses its replies name. Both paths
 * parse the address first and then apply the same scheme rule; media must also match the host
 * list. A refused address is logged and comes back as nullptr or false, so callers need to test
 * the result.
 */
#include "online/RewardServer.h"

#include <algorithm>
#include <cctype>

#include "fighters/GameKeys.h"
#include "online/ServerProtocol.h"
#include "platform/DeviceId.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Sha256.h"

namespace online {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char matters: std::tolower is undefined for a negative char value.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// https anywhere, plain http to loopback only (the game server's rule).
bool SchemeAllowed(const eng::HttpAddress& a) { return a.scheme == "https" || IsLoopbackHost(a.host); }
}  // namespace

bool RewardServerOn() { return !eng::Settings::Get("RewardServerUrl").empty(); }

std::string RewardIdentity() {
  std::string id = eng::Prefs::GetString(mma::keys::pref::GetGooglePlayID);
  if (!id.empty()) return id;
  // The prefix makes this differ from a plain digest of the same identifier.
  return eng::Sha256Hex("reward-server:" + eng::DeviceId::Get());
}

eng::HttpRequest PostRewardRequest(int version) {
  const std::string url = eng::Settings::Get("RewardServerUrl");
  if (url.empty()) return nullptr;
  std::string error;
  const auto address = eng::Http::ParseUrl(url, error);
  if (!address || !SchemeAllowed(*address)) {
    eng::Log::Warning("reward server: refused address " + url + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  return eng::Http::Post(url, {{"DeviceID", RewardIdentity()}, {"This_Game_Version", std::to_string(version)}});
}

bool RewardMediaAllowed(std::string_view url) {
  std::string error;
  const auto address = eng::Http::ParseUrl(url, error);
  if (!address) {
    eng::Log::Warning("promotion media refused: " + error);
    return false;
  }
  const std::string host = Lower(address->host);
  const auto hosts = eng::Settings::GetList("RewardMediaHosts");
  // The whole host has to match, ignoring case, so a subdomain of a listed host needs its own
  // entry, and an empty list refuses everything.
  const bool listed = std::any_of(hosts.begin(), hosts.end(), [&](const std::string& h) { return Lower(h) == host; });
  if (!listed || !SchemeAllowed(*address)) {
    eng::Log::Warning("promotion media refused: " + std::string(url) +
                      (listed ? " (plain http)" : " (host not in RewardMediaHosts)"));
    return false;
  }
  return true;
}

}  // namespace online
