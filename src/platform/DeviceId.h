#pragma once
// The device identifier that the game server keys the account by: 16 random hexadecimal digits,
// made on first use and kept in the data folder file "device_id". The setting DeviceIdOverride,
// when not empty, is used instead (tests, or a player moving an account to another machine).
// The digits come from the system's random source, never from the game's seeded random numbers.
#include <string>
#include <string_view>

namespace eng {

class DeviceId {
 public:
  static std::string Get();
  // Eight hexadecimal digits that name a device to support and to the offer wall without giving
  // the identifier away; the game server derives the same code from the identifier it receives.
  static std::string SupportCode(std::string_view deviceId);
  static constexpr const char* kFileName = "device_id";
};

}  // namespace eng
