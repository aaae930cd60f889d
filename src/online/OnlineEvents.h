#pragma once
// The eight online events' numbers, kept in one data file (assets/Online/OnlineEvents.json) so the
// lobby shows what the results board pays: per event the experience requirement, the entry fee
// in gold and the gold, experience and online ability-point rewards. Event 7 is also the belt fight.
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace online {

inline constexpr int kEventCount = 8;

struct OnlineEvents {
  std::vector<int> XP_Requirement_Int, XP_Reward_Int, Gold_Prices_Int, EntyFee_Int, Abillity_Int;
};

// Read once; a list that is missing, not whole numbers or not eight long is left empty with a
// warning, so nothing is paid or shown from a half-read file.
const OnlineEvents& EventTable();
// Parses a document of that shape (tests give their own).
OnlineEvents ReadEvents(const nlohmann::json& doc, const char* where);

// A stored event number as an index into the strip: out-of-range values go to the nearest end.
int ClampEvent(int event);

}  // namespace online
