#pragma once
// The current opponent's strength in the league and the play-offs: the opponent takes the
// proportions of the player's fighter, scaled by how its template compares with a reference total
// and by a random multiplier. The values are kept in the current-opponent file and reused while
// the opponent and the player's total stay the same, so a visit to the screen never rerolls them.
// Formulas only: the screens read and write the file, show the values and draw R.
#include <optional>

namespace current_opponent {

inline constexpr const char* kFile = "My_Cyber_League_Current_Opponent.txt";
// The reference total of the player's own fighters.
inline constexpr float kOwnReference = 9200;

struct Five {
  float Health = 0, Stamina = 0, Defense = 0, Power = 0, Speed = 0;
  float Sum() const { return Health + Stamina + Defense + Power + Speed; }
};

// What the current-opponent file holds.
struct Stored {
  float OurTotal = 0;
  bool sameOpponent = false;  // its "FighterID" names this opponent
  float RNG = 0;
  Five stats;
};

struct Inputs {
  Five player;            // the player's five stats as loaded, without boosts
  float permanent = 0;    // the player's permanent boost, percent
  bool own = true;        // the player's fighter is one of the own fighters
  float reference = 0;    // the reference total when not own
  float opponentTotal = 0;
  std::optional<Stored> file;
  // The versus screen keeps the multiplier it recomputed with; the league keeps the stored one.
  bool rewriteRng = true;
};

struct Totals {
  float ours = 0;        // U: the player's total, raised by the permanent boost when own
  float reference = 0;   // Ref
  float multiplier = 0;  // M: 1.02 when the opponent is above U, else 0.98
  float debuff = 0;      // D = E / Ref
  bool weaker = false;   // Ref > E
};
Totals TotalsOf(const Inputs& in);

// The range of the fresh random multiplier.
struct DrawRange {
  float lo = 0, hi = 0;
};
DrawRange RangeFor(bool weaker);

enum class Path { Created, Kept, Recomputed };
struct Result {
  Path path = Path::Created;
  Totals totals;
  Five stats;           // shown; stored unless kept
  float rng = 0;        // the multiplier the values were made with
  bool writeRng = false;
};
// `draw` is the fresh multiplier from RangeFor(TotalsOf(in).weaker). Logs the rule's lines.
Result Compute(const Inputs& in, float draw);

}  // namespace current_opponent
