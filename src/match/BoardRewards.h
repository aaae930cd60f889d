#pragma once
// The numbers of the results board: the silver prize, the gold table and the final prizes, the
// play-off gold and the three statistics lines. Plain functions so each rule can be checked on a
// table of fights.
#include <string>
#include <string_view>
#include <vector>

namespace mma {

// One fight as the silver prize sees it (player 1's counters).
struct SilverFight {
  float strengthP1 = 0;  // SpawnScript.TotalStrengthP1
  float strengthP2 = 0;
  int kicks = 0;    // InputScript.TotalKicks
  int punches = 0;  // InputScript.TotalPunches
  bool lost = false;
  bool quickFight = false;
};

// The prize in single precision, before it is truncated for the store. A player strength of zero or
// less (a permanent boost of 100 % or more takes it there) counts as equal strength.
float SilverPrize(const SilverFight& fight);

inline constexpr int kGoldTableSize = 40;
inline constexpr float kGoldStrengthStep = 384.6154f;

// Entry i = 100 + 25 i, 40 entries.
std::vector<int> GoldTable();
// One step per 384.6154 points of total strength, kept inside the table: from about 15384.62 the
// last entry pays.
int GoldTableIndex(float totalStrengthP1);
// The final prize of a tournament (half the entry, scaled by class) or of a challenge (the entry,
// scaled by class); 0.75 light-weight, 1 middle- and heavy-weight, 1.25 open class.
int TournamentFinalGold(int tableEntry, std::string_view gameMode);
int ChallengeFinalGold(int tableEntry, std::string_view gameMode);

// Gold of a play-off fight from the player's league strength: quarter-final 3, semi-final 4 and a
// won final 6 shares of strength / 200.
int PlayOffShare(int leaguePlayerStrength);

// Attack counters of one fighter (InputScript).
struct AttackCounts {
  int punches = 0;         // TotalPunches
  int kicks = 0;           // TotalKicks: special and combo hits
  int punchesStarted = 0;  // TotalPunchesStarted
  int kicksStarted = 0;    // TotalKicksStarted
};

struct StatCounts {
  int landed = 0;
  int thrown = 0;
};

struct FighterStatLines {
  StatCounts punch;   // every landed hit against every attack started
  StatCounts kick;    // special and combo hits against the attacks with ids above 12
  StatCounts strike;  // the punch line plus the kick line
};

// The lines of player 1 (clampLanded false) or player 2 (true: landed counts kept within 0..thrown).
// Kick counts are kept within 0..thrown for both.
FighterStatLines StatLines(const AttackCounts& counts, bool clampLanded);

// landed / thrown as a whole percent followed by "%", or "-" when nothing was thrown.
std::string Accuracy(int landed, int thrown);

}  // namespace mma
