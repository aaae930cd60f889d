#pragma once
// Requests to the cross-promotion reward server (setting RewardServerUrl; empty turns the feature
// off) and the rule for the media addresses its replies name.
//
// The device is named by a digest of its identifier, never the identifier itself: that one is the
// game server's only credential for the account, and the reward server is somebody else's.
#include <string>
#include <string_view>

#include "platform/Http.h"

namespace online {

bool RewardServerOn();
// "GetGooglePlayID" when stored, else the digest of the device identifier.
std::string RewardIdentity();
// The check and both reports: a form post of "DeviceID" and "This_Game_Version"; nullptr when
// the feature is off or the address is refused (logged).
eng::HttpRequest PostRewardRequest(int version);
// Media from a reply: https to a host listed in RewardMediaHosts (plain http only to a listed
// loopback host); anything else refused with a log line.
bool RewardMediaAllowed(std::string_view url);

}  // namespace online
