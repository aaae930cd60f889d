#include "match/BoardRewards.h"

#include <algorithm>
#include <cmath>

#include "fighters/NumberFormat.h"

namespace mma {

namespace {
// Class factor of a challenge or tournament final by the mode's weight class.
float ClassFactor(std::string_view mode) {
  if (mode == "Rumble_Tournament" || mode == "Rumble_Challenge") return 1.25f;
  if (mode == "LW_Tournament" || mode == "LW_Challenge") return 0.75f;
  return 1.0f;
}

int ClampLanded(int landed, int thrown) { return std::max(std::min(landed, thrown), 0); }
}  // namespace

float SilverPrize(const SilverFight& fight) {
  // The strength term rewards beating a stronger opponent; without a positive strength of its own
  // the player is paid as against an equal one rather than dividing by nothing.
  const float strengthTerm = fight.strengthP1 > 0 ? fight.strengthP2 * 350.0f / fight.strengthP1 : 350.0f;
  float p = strengthTerm + 200.0f;
  p = p + 3.0f * static_cast<float>(fight.kicks);
  p = (p + 10.0f * static_cast<float>(fight.punches)) * 0.5f;
  if (fight.lost) p = p / 5.0f;
  if (fight.quickFight) p = p * 0.5f;
  return p;
}

std::vector<int> GoldTable() {
  std::vector<int> table;
  table.reserve(kGoldTableSize);
  for (int i = 0; i < kGoldTableSize; ++i) table.push_back(100 + 25 * i);
  return table;
}

int GoldTableIndex(float totalStrengthP1) {
  const float steps = totalStrengthP1 / kGoldStrengthStep;
  if (!(steps > 0)) return 0;  // also NaN
  if (steps >= static_cast<float>(kGoldTableSize)) return kGoldTableSize - 1;
  return static_cast<int>(steps);
}

int TournamentFinalGold(int tableEntry, std::string_view gameMode) {
  return static_cast<int>(ClassFactor(gameMode) * static_cast<float>(tableEntry / 2));
}

int ChallengeFinalGold(int tableEntry, std::string_view gameMode) {
  return static_cast<int>(ClassFactor(gameMode) * static_cast<float>(tableEntry));
}

int PlayOffShare(int leaguePlayerStrength) { return leaguePlayerStrength / 200; }

FighterStatLines StatLines(const AttackCounts& c, bool clampLanded) {
  FighterStatLines lines;
  lines.punch.thrown = c.punchesStarted + c.kicksStarted;
  lines.punch.landed = c.punches + c.kicks;
  if (clampLanded) lines.punch.landed = ClampLanded(lines.punch.landed, lines.punch.thrown);
  lines.kick.thrown = c.kicksStarted;
  lines.kick.landed = ClampLanded(c.kicks, c.kicksStarted);
  // The strike line is the punch line plus the kick line, so it shows the special and combo hits
  // (already inside the punch line) once more: the board's own weighting of them.
  lines.strike.landed = lines.punch.landed + lines.kick.landed;
  lines.strike.thrown = lines.punch.thrown + lines.kick.thrown;
  return lines;
}

std::string Accuracy(int landed, int thrown) {
  if (thrown == 0) return "-";
  return FormatWhole(static_cast<float>(landed) / static_cast<float>(thrown) * 100.0f) + "%";
}

}  // namespace mma
