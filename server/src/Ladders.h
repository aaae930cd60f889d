#pragma once
// Ladders, their rewards and the legends event, on the store's database. Standings are computed
// from the fight history of a UTC period: the day, the week that ends Sunday 00:00 (the client's
// countdown), the month, or all time. A period is closed once, under a database lock, the first
// time someone asks after it ended (or by `admin close-periods`): its places are ranked and the
// rewards of the reward table written to the winners, to be claimed into their progress copy.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Store.h"

namespace server {

enum class Family { Online, Legends };  // "mp" and "cwl" in the tables
enum class Period { Day, Week, Month, AllTime };

// A period as UTC texts "YYYY-MM-DD HH:MM:SS": [start, end).
struct PeriodRange {
  std::string start, end;
};
PeriodRange PeriodAt(Period p, std::int64_t ms);
// "d", "w", "m" for the three closing periods.
char LadderLetter(Period p);
std::optional<Period> PeriodOfLetter(std::string_view letter);

struct Standing {
  std::int64_t accountId = 0;
  std::string username, lastFightDate;
  std::int64_t wins = 0, lost = 0, points = 0, belts = 0;  // points: experience online, event points legends
};

struct TableEntry {
  std::string ladder;
  std::int64_t position = 0;
  std::string rewardName, amountName;
};

struct WonReward {
  std::int64_t id = 0;
  std::string ladder, rewardName, amountName;
};

struct LegendsEntry {
  std::int64_t id = 0, points = 0, week = 0;
  std::string category, fighter, location, date;
};

enum class ClaimResult { Claimed, NothingToClaim, NoCopy, BadCopy };

inline constexpr std::size_t kMaxLadderRows = 100;
inline constexpr std::size_t kMaxRewardTable = 500;
inline constexpr std::size_t kMaxClaimIds = 200;

class Ladders {
 public:
  explicit Ladders(Store& store) : store_(store) {}

  // Every row of the period containing nowMs, best first: the most points, then wins, then the
  // fewest losses, then the name.
  std::vector<Standing> Standings(Family f, Period p, std::int64_t nowMs);
  // Closes the ended periods not closed yet; the number closed. The first close of a ladder
  // covers only the period that ended last.
  int ClosePeriods(std::int64_t nowMs);

  // Replaces the family's table; false with `error` when an entry breaks the rules.
  bool SetRewardTable(Family f, const std::vector<TableEntry>& entries, std::string& error);
  std::vector<TableEntry> RewardTable(Family f);

  // The device's unclaimed rewards of the family, of one ladder letter or all ("all").
  std::optional<std::vector<WonReward>> Unclaimed(Family f, const std::string& deviceHash, const std::string& ladder);
  // Marks the named rewards that are the device's own and unclaimed, and credits them into its
  // newest progress copy as a new copy, in one transaction. Other ids are ignored.
  ClaimResult Claim(Family f, const std::string& deviceHash, const std::vector<std::int64_t>& ids, int keepCopies,
                    std::string* why = nullptr);

  // A new event of three legends (BRONZE, SILVER, GOLD); its id.
  std::int64_t AddEvent(const std::string& date, std::int64_t week, const std::vector<std::string>& fighters,
                        const std::vector<std::int64_t>& points, const std::string& location);
  // The entries of the newest event dated on or before the day of nowMs.
  std::vector<LegendsEntry> CurrentEvent(std::int64_t nowMs);
  // A legends result; false when the device does not own the account, there is no event, the
  // category is not one of the event's or the last result is newer than intervalMs.
  bool RecordClashFight(std::int64_t accountId, const std::string& deviceHash, bool won, const std::string& category,
                        std::int64_t intervalMs);
  bool OwnsAccount(std::int64_t accountId, const std::string& deviceHash);

 private:
  Store& store_;
};

}  // namespace server
