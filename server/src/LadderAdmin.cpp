// Admin commands of the ladders and the legends event.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Admin.h"
#include "Ladders.h"
#include "online/wire/LadderRewards.h"

namespace server {

namespace {

// "YYYY-MM-DD HH:MM:SS" (or with a "T") as ms since the epoch, UTC.
std::optional<std::int64_t> ParseUtc(const std::string& text) {
  std::tm tm{};
  char sep = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &sep, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec) != 7 ||
      (sep != ' ' && sep != 'T'))
    return std::nullopt;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  const std::time_t t = timegm(&tm);
  if (t < 0 || UtcText(std::int64_t{t} * 1000) != text.substr(0, 10) + " " + text.substr(11, 8)) return std::nullopt;
  return std::int64_t{t} * 1000;
}

bool IsDate(const std::string& d) {
  const auto ms = ParseUtc(d + " 00:00:00");
  return d.size() == 10 && ms.has_value();
}

// A legend of the game's content: a fighter template with its legend flag set.
bool IsLegendTemplate(const std::filesystem::path& assets, const std::string& name, std::string& why) {
  const bool safe = !name.empty() && name.size() <= 64 &&
                    name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
                        std::string::npos;
  if (!safe) {
    why = "not a fighter template name: " + name;
    return false;
  }
  std::ifstream in(assets / "Fighters" / (name + ".json"));
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    why = "no fighter template " + name + " under " + (assets / "Fighters").string();
    return false;
  }
  bool legend = false;
  for (const auto& c : j.value("components", nlohmann::json::array()))
    if (c.is_object() && c.value("type", "") == "FighterStats" && c.contains("fields") && c["fields"].is_object())
      legend = c["fields"].value("legend", false);
  if (!legend) {
    why = name + " is not a legend";
    return false;
  }
  return true;
}

}  // namespace

std::string LadderAdminUsage() {
  return "  close-periods [--at \"YYYY-MM-DD HH:MM:SS\"]   close the ladder periods ended by then (UTC; default now)\n"
         "  set-reward-table online|legends FILE        the rewards of each place (a JSON array of\n"
         "                                              {ladder, position, reward_name, amount_name})\n"
         "  add-legends-event DATE WEEK BRONZE SILVER GOLD [--assets DIR]\n"
         "                                              a legends event of three legend templates\n";
}

bool RunLadderAdmin(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    int& rc) {
  const std::string& cmd = args.front();
  Ladders ladders(store);
  if (cmd == "close-periods") {
    std::int64_t at = store.NowMs();
    if (args.size() == 3 && args[1] == "--at") {
      const auto parsed = ParseUtc(args[2]);
      if (!parsed) {
        err << "--at takes a UTC time like \"2026-12-28 00:00:05\"\n";
        return rc = 2, true;
      }
      at = *parsed;
    } else if (args.size() != 1) {
      err << "usage: close-periods [--at \"YYYY-MM-DD HH:MM:SS\"]\n";
      return rc = 2, true;
    }
    out << "closed " << ladders.ClosePeriods(at) << " ladder period(s) ended by " << UtcText(at) << " UTC\n";
    return rc = 0, true;
  }
  if (cmd == "set-reward-table") {
    if (args.size() != 3 || (args[1] != "online" && args[1] != "legends")) {
      err << "usage: set-reward-table online|legends FILE\n";
      return rc = 2, true;
    }
    std::ifstream in(args[2]);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_array()) {
      err << "cannot read a JSON array from " << args[2] << "\n";
      return rc = 2, true;
    }
    std::vector<TableEntry> entries;
    for (const auto& e : j) {
      if (!e.is_object()) {
        err << "every entry is an object\n";
        return rc = 2, true;
      }
      TableEntry t;
      t.ladder = e.value("ladder", "");
      const auto& pos = e.contains("position") ? e["position"] : nlohmann::json();
      t.position = pos.is_number_integer() ? pos.get<std::int64_t>()
                   : pos.is_string()       ? std::atoll(pos.get<std::string>().c_str())
                                           : 0;
      t.rewardName = e.value("reward_name", "");
      t.amountName = e.contains("amount_name") && e["amount_name"].is_number_integer()
                         ? std::to_string(e["amount_name"].get<std::int64_t>())
                         : e.value("amount_name", "");
      entries.push_back(std::move(t));
    }
    std::string error;
    if (!ladders.SetRewardTable(args[1] == "online" ? Family::Online : Family::Legends, entries, error)) {
      err << error << "\n";
      return rc = 2, true;
    }
    out << "reward table of the " << args[1] << " ladders: " << entries.size() << " entries\n";
    return rc = 0, true;
  }
  if (cmd == "add-legends-event") {
    std::vector<std::string> a(args.begin() + 1, args.end());
    std::filesystem::path assets = MMA_GAME_ASSETS_DIR;
    if (a.size() == 7 && a[5] == "--assets") {
      assets = a[6];
      a.resize(5);
    }
    if (a.size() != 5) {
      err << "usage: add-legends-event DATE WEEK BRONZE SILVER GOLD [--assets DIR]\n";
      return rc = 2, true;
    }
    const long week = std::atol(a[1].c_str());
    if (!IsDate(a[0]) || week < 1 || week > 53 || a[1] != std::to_string(week)) {
      err << "DATE is YYYY-MM-DD and WEEK a week number from 1 to 53\n";
      return rc = 2, true;
    }
    for (std::size_t i = 2; i < 5; ++i) {
      std::string why;
      if (!IsLegendTemplate(assets, a[i], why)) {
        err << why << "\n";
        return rc = 2, true;
      }
    }
    const std::int64_t id = ladders.AddEvent(a[0], week, {a[2], a[3], a[4]}, {10, 20, 30}, "");
    out << "legends event " << id << " from " << a[0] << " (week " << week << ")\n";
    return rc = 0, true;
  }
  return false;
}

}  // namespace server
