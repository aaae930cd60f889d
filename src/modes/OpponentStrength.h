#pragma once
// How strong the versus screen makes the computer opponent, by mode: the challenge and tournament
// factors on the player's shown total, the online case draw with its floor, cap and clamp, the
// play-off values kept in the current-opponent file, and the online opponent's move levels.
// Formulas only; the screen (SelectionScene) reads the stores, draws and writes. Every draw is the
// engine's seeded one, made by the caller and passed in, so a table of draws tests each rule.
#include <optional>
#include <string>
#include <vector>

#include "fighters/FighterStats.h"

namespace opponent_strength {

// The five stats in the order the online record and the play-off file write them.
struct Five {
  float Health = 0, Stamina = 0, Power = 0, Defense = 0, Speed = 0;
  float Sum() const { return Health + Stamina + Power + Defense + Speed; }
};
Five Of(const FighterStats& f);
void Apply(FighterStats& f, const Five& s);

// Scales the fighter's five stats so that their sum becomes `targetTotal`. A fighter whose stats
// add up to 0 or less is left as it is: there is no ratio to scale by.
void ScaleToTotal(FighterStats& f, float targetTotal);

// 0.088 c + 1.01 for the challenge stage c.
float ChallengeFactor(int stage);
// ((r div 100) + 0.2) t + 1.1 for the drawn r and the tournament round t.
float TournamentFactor(int draw, int round);

// The online case: 2 stronger, 1 similar, 0 weaker (the first draw, 0 to 2).
enum class OnlineCase { Weaker = 0, Similar = 1, Stronger = 2 };
// The log line of a case; `ridiculous` for a stronger case whose second draw was 95 or more.
const char* OnlineCaseLine(OnlineCase c, bool ridiculous);
// Whether the case's floor and cap apply (the similar case caps only above f = 1).
bool OnlineFloor(OnlineCase c);
bool OnlineCap(OnlineCase c, float f);

struct OnlineStats {
  Five record;  // written to the online opponent's record, before the clamp
  Five fought;  // clamped to 100..2000: shown, stored as "Fake_" and fought
};
// f times the player's record stats, the floor (a sum below 800 makes all five 160), the cap (3000
// where the player's own stat is above 3000), then the clamp.
OnlineStats Online(const Five& player, OnlineCase c, float f);
inline constexpr float kOnlineFloorSum = 800;
inline constexpr float kOnlineFloorStat = 160;
inline constexpr float kOnlineCap = 3000;
inline constexpr float kOnlineMin = 100;
inline constexpr float kOnlineMax = 2000;

// The play-off rule's inputs: the player's five, permanent boost and own flag, the opponent's
// loaded total and name, the fresh draw R (from 0.9..1.0 when weaker, 1.01..1.05 when stronger)
// and what the current-opponent file holds.
struct PlayOffFile {
  float OurTotal = 0;
  std::string FighterID;
  float RNG = 0;
  Five stats;
};
struct PlayOffInputs {
  Five player;
  float permanent = 0;  // percent
  bool own = true;
  float opponentTotal = 0;
  std::string opponentName;
  std::optional<PlayOffFile> file;
  // The reference total of a fighter without the own flag: the league takes the player's
  // template total; unset, the player's own total (the versus screen).
  std::optional<float> reference;
  // Whether a weaker opponent's recompute stores the multiplier again (the league never does).
  bool rewriteRng = true;
};
// The reference total of an own fighter: every opponent below it counts as the weaker case.
inline constexpr float kPlayOffReference = 9200;
struct PlayOffTotals {
  float ours = 0;       // U
  float reference = 0;  // Ref
  float multiplier = 0;  // M
  float debuff = 0;      // D
  bool weaker = false;   // Ref > E
};
PlayOffTotals PlayOffTotalsOf(const PlayOffInputs& in);

enum class PlayOffPath { Created, Kept, Recomputed };
struct PlayOffResult {
  PlayOffPath path = PlayOffPath::Created;
  Five stats;                 // shown; written unless kept
  PlayOffFile write;          // what to store when not kept
  bool writeRng = false;      // the recompute path stores "RNG" only in the weaker case
  PlayOffTotals totals;
};
// `draw` is the fresh R for the case PlayOffTotalsOf gives.
PlayOffResult PlayOff(const PlayOffInputs& in, float draw);
// The range of the fresh draw for that case.
struct FloatRange {
  float lo = 0, hi = 0;
};
FloatRange PlayOffDrawRange(bool weaker);

// The range of an online opponent's move level for event tier e and the player's average level A:
// none outside tiers 0 to 7 (the level is then 0). `lo` included, `hi` excluded, except when A is
// not below the tier's top: then the level lies above the top up to A included (A when equal).
struct LevelRange {
  int lo = 0, hi = 0;  // draw Range(lo, hi)
};
std::optional<LevelRange> MoveLevelRange(int tier, int average);
// Integer average of the levels, fraction dropped; `previous` when there are none.
int AverageLevel(const std::vector<int>& levels, int previous);

}  // namespace opponent_strength
