#pragma once
// The account field rules the game server applies and the game may check before sending. Free of
// engine includes: the server compiles this file too.
// Every value that a login reply carries must also survive the closing-bracket split of glued
// replies, so no rule admits "[" or "]".
#include <string>
#include <string_view>

namespace online::wire {

inline constexpr std::size_t kMaxDeviceIdBytes = 128;
inline constexpr std::size_t kMaxUsernameBytes = 20;
inline constexpr std::size_t kMaxEmailBytes = 100;
inline constexpr std::size_t kMaxFighterNameBytes = 40;

// Valid UTF-8 without control characters.
bool IsCleanText(std::string_view s);
// A device identifier as the game sends it: 1 to kMaxDeviceIdBytes printable ASCII characters.
bool IsValidDeviceId(std::string_view s);
// 1 to kMaxUsernameBytes of letters, digits, "_", "-" and ".".
bool IsValidUsername(std::string_view s);
// local@domain.tld from a conservative set of characters, at most kMaxEmailBytes.
bool IsValidEmail(std::string_view s);
// First name, blank, surname: 1 to kMaxFighterNameBytes of clean text without "/", "[" or "]".
bool IsValidFighterName(std::string_view s);
// The form in which names and addresses are compared for uniqueness: ASCII letters lowered.
std::string FoldCase(std::string_view s);

}  // namespace online::wire
