#pragma once
// The ladder reward kinds both sides know: what a reward record's `reward_name` may be, the
// range of its `amount_name`, and how the server credits a claimed reward into the versioned
// GameProgress string (currencies into their key/value pairs, an "EQ" reward into the gloves list).
// Free of engine includes: the game server links it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online::wire {

inline constexpr std::string_view kEquipmentKind = "EQ";
inline constexpr int kMaxRewardAmount = 100000;

// The preference key a currency kind is credited to; none for "EQ" and unknown kinds.
std::optional<std::string_view> RewardPairKey(std::string_view kind);
bool IsRewardKind(std::string_view kind);
// A currency amount is a whole number from 1 to kMaxRewardAmount; an "EQ" amount names a gloves item.
bool IsRewardAmount(std::string_view kind, std::string_view amount);

struct RewardCredit {
  std::string kind, amount;
};

// GameProgress with the credits applied, or none (with `error`) when the string is not in the
// versioned layout or a credit is out of range. A gloves item already owned is not added twice;
// a currency total stops at the largest 32-bit value.
std::optional<std::string> CreditGameProgress(std::string_view gameProgress, const std::vector<RewardCredit>& credits,
                                              std::string& error);

}  // namespace online::wire
