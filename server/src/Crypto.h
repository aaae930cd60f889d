#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Lower-case hex SHA-256 of the text.
std::string Sha256Hex(std::string_view text);
// The stored form of a device identifier.
inline std::string DeviceHash(std::string_view deviceId) { return Sha256Hex(deviceId); }
// Eight hex digits that name a device in logs and support mail without giving away its hash.
inline std::string SupportCode(std::string_view deviceId) {
  return Sha256Hex(std::string("support:") + std::string(deviceId)).substr(0, 8);
}
// Uniform in [low, high] from the system's cryptographic generator.
std::int64_t RandomBetween(std::int64_t low, std::int64_t high);

}  // namespace server
