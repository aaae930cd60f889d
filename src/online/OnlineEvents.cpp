/*
 * Reads the per-event numbers into five parallel lists, where index i is event i in each. The
 * lists are checked one at a time, so a bad one comes back empty without touching the others.
 * EventTable parses the data file on its first call and hands out the same object afterwards.
 */
#include "online/OnlineEvents.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace online {
namespace {

constexpr long long kMaxValue = 1000000000;

std::vector<int> List(const eng::Json& doc, const char* key, const char* where) {
  std::vector<int> out;
  const eng::Json* list = doc.is_object() && doc.contains(key) ? &doc[key] : nullptr;
  if (list && list->is_array() && list->size() == kEventCount) {
    for (const eng::Json& v : *list) {
      // The first bad value ends the loop with a short list, so the size check below fails: a -1
      // in last place leaves seven entries and the result is empty.
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMaxValue) break;
      out.push_back(v.get<int>());
    }
    if (out.size() == kEventCount) return out;
  }
  eng::Log::Warning(std::string("Online events ") + where + ": " + key + " is not a list of " +
                    std::to_string(kEventCount) + " whole numbers from 0 to " + std::to_string(kMaxValue));
  return {};
}

}  // namespace

OnlineEvents ReadEvents(const nlohmann::json& doc, const char* where) {
  OnlineEvents e;
  e.XP_Requirement_Int = List(doc, "XP_Requirement_Int", where);
  e.XP_Reward_Int = List(doc, "XP_Reward_Int", where);
  e.Gold_Prices_Int = List(doc, "Gold_Prices_Int", where);
  e.EntyFee_Int = List(doc, "EntyFee_Int", where);
  e.Abillity_Int = List(doc, "Abillity_Int", where);
  return e;
}

const OnlineEvents& EventTable() {
  static const OnlineEvents table = [] {
    const eng::Json& doc = eng::Resources::LoadJson("Online/OnlineEvents");
    return ReadEvents(doc, "Online/OnlineEvents");
  }();
  return table;
}

// 9 becomes 7 and -3 becomes 0.
int ClampEvent(int event) { return std::clamp(event, 0, kEventCount - 1); }

}  // namespace online
