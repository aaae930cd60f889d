/*
 * Checks ladder rewards and writes them into a versioned progress string. CreditGameProgress
 * splits the string at "/", finds three markers, edits copies of the gloves list and of the pairs
 * behind the last marker, then joins everything again. IsRewardAmount guards each credit first,
 * which is what makes the later unchecked reads of the key and the amount valid.
 */
#include "online/wire/LadderRewards.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "online/BackupFormat.h"

namespace online::wire {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCurrencies = {
    {{"GOLD", "Gold"}, {"SILVER", "Silver"}, {"AP", "AbillityPoints"}}};

std::optional<long long> Whole(std::string_view s) {
  long long v = 0;
  // Twelve characters cannot overflow a long long, and they leave room to add a reward to the
  // result.
  if (s.empty() || s.size() > 12) return std::nullopt;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end test refuses trailing text: "12x" parses as 12 but stops before the x.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

bool IsItemName(std::string_view s) {
  return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' ||
           c == '-';
  });
}

}  // namespace

std::optional<std::string_view> RewardPairKey(std::string_view kind) {
  for (const auto& [k, key] : kCurrencies)
    if (k == kind) return key;
  return std::nullopt;
}

bool IsRewardKind(std::string_view kind) { return kind == kEquipmentKind || RewardPairKey(kind).has_value(); }

bool IsRewardAmount(std::string_view kind, std::string_view amount) {
  if (kind == kEquipmentKind) return IsItemName(amount);
  const auto n = Whole(amount);
  // The kind is tested as well, so a good number under an unknown kind still fails.
  return RewardPairKey(kind) && n && *n >= 1 && *n <= kMaxRewardAmount;
}

std::optional<std::string> CreditGameProgress(std::string_view gameProgress, const std::vector<RewardCredit>& credits,
                                              std::string& error) {
  // Tokens kept escaped, so everything not credited goes back byte for byte.
  std::vector<std::string> tokens;
  for (std::size_t start = 0; start < gameProgress.size();) {
    std::size_t end = gameProgress.find('/', start);
    if (end == std::string_view::npos) end = gameProgress.size();
    tokens.emplace_back(gameProgress.substr(start, end - start));
    start = end + 1;
  }
  // Gives the index of the first match, or tokens.size() when there is none. The strict order
  // gloves < shorts < end < size tested below therefore also catches any missing marker.
  const auto at = [&](std::string_view t) { return std::find(tokens.begin(), tokens.end(), t) - tokens.begin(); };
  const std::size_t gloves = at(backup::kSectionMarkers[1]), shorts = at(backup::kSectionMarkers[2]),
                    end = at(backup::kTattooEnd);
  if (tokens.empty() || tokens.front() != backup::kVersionToken || gloves >= shorts || shorts >= end ||
      end >= tokens.size()) {
    error = "the progress copy is not in the versioned layout";
    return std::nullopt;
  }
  // What follows the end marker is read as alternating keys and values.
  std::vector<std::string> pairs(tokens.begin() + static_cast<std::ptrdiff_t>(end) + 1, tokens.end());
  std::vector<std::string> glovesList(tokens.begin() + static_cast<std::ptrdiff_t>(gloves) + 1,
                                      tokens.begin() + static_cast<std::ptrdiff_t>(shorts));
  for (const RewardCredit& c : credits) {
    // A bad credit ends the whole call. Earlier credits changed only the local copies, so no
    // partly credited string gets out.
    if (!IsRewardAmount(c.kind, c.amount)) {
      error = "reward " + c.kind + " has an amount out of range";
      return std::nullopt;
    }
    if (c.kind == kEquipmentKind) {
      // The list holds escaped tokens, so the item must be escaped before it is compared or added.
      const std::string item = backup::Escape(c.amount);
      if (std::count(glovesList.begin(), glovesList.end(), item) == 0) glovesList.push_back(item);
      continue;
    }
    const std::string key = backup::Escape(*RewardPairKey(c.kind));
    // Steps by two to compare keys only; a value that happens to equal the key is not matched.
    std::size_t i = 0;
    while (i + 1 < pairs.size() && pairs[i] != key) i += 2;
    if (i + 1 >= pairs.size()) {
      pairs.resize(i);  // drops a dangling half pair, which no reader takes anyway
      pairs.push_back(key);
      pairs.emplace_back("0");
      // With four tokens and no match, i stops at 4, the new pair takes places 4 and 5, and i is 4
      // again.
      i = pairs.size() - 2;
    }
    // An unreadable stored value counts as 0 and a negative one is raised to 0. The sum is made in
    // 64 bits and capped afterwards: 2147483600 + 100 is stored as 2147483647.
    const long long total = std::clamp(Whole(pairs[i + 1]).value_or(0), 0LL, 2147483647LL) + *Whole(c.amount);
    pairs[i + 1] = std::to_string(std::min(total, 2147483647LL));
  }
  std::string out;
  auto put = [&out](std::string_view t) {
    out += t;
    out += '/';
  };
  // Both loops include their last marker, so the edited list lands between the gloves and shorts
  // markers and the pairs follow the end marker.
  for (std::size_t i = 0; i <= gloves; ++i) put(tokens[i]);
  for (const std::string& g : glovesList) put(g);
  for (std::size_t i = shorts; i <= end; ++i) put(tokens[i]);
  for (const std::string& p : pairs) put(p);
  return out;
}

}  // namespace online::wire
