/*
 * Works out an opponent's five stats from the player's. TotalsOf compares the totals, RangeFor
 * gives the caller the limits for its random draw, and Compute picks one of three paths: create,
 * keep or recompute. Nothing is stored between calls.
 */
#include "modes/CalcCurrentOpponentStrength.h"

#include <string>

#include "platform/Log.h"

namespace current_opponent {

Totals TotalsOf(const Inputs& in) {
  Totals t;
  // The boost is a percentage: 5 gives a factor of 1.05.
  const float raise = in.own ? 1 + in.permanent / 100 : 1;
  t.ours = in.player.Sum() * raise;
  t.reference = in.own ? kOwnReference : in.reference;
  t.multiplier = in.opponentTotal > t.ours ? 1.02f : 0.98f;
  // A reference of zero gives 0 instead of a division by zero. An opponent of 8740 against 9200
  // gives 0.95.
  t.debuff = t.reference != 0 ? in.opponentTotal / t.reference : 0;
  t.weaker = t.reference > in.opponentTotal;
  return t;
}

DrawRange RangeFor(bool weaker) { return weaker ? DrawRange{0.9f, 1.0f} : DrawRange{1.01f, 1.05f}; }

namespace {
Five Scaled(const Five& x, float factor) {
  return {x.Health * factor, x.Stamina * factor, x.Defense * factor, x.Power * factor, x.Speed * factor};
}
}  // namespace

Result Compute(const Inputs& in, float draw) {
  Result r;
  r.totals = TotalsOf(in);
  const Totals& t = r.totals;
  eng::Log::Info(t.weaker ? "Current opponent is weaker than you!" : "Current opponent is stronger than you!");
  const float boost = 1 + in.permanent / 100;
  if (!in.file) {
    r.path = Path::Created;
    r.rng = draw;
    r.stats = Scaled(in.player, t.debuff * draw * boost);
    r.writeRng = true;
    // The totals are compared exactly, so the slightest change in the player's total leads to a
    // recompute.
    eng::Log::Info("RNG file does not exist, created one!");
  } else if (in.file->sameOpponent && in.file->OurTotal == t.ours) {
    r.path = Path::Kept;
    r.rng = in.file->RNG;
    r.stats = in.file->stats;
    eng::Log::Info("RNG file does exist, values are the same, so no change!");
  } else {
    r.path = Path::Recomputed;
    r.rng = t.reference != in.file->OurTotal ? in.file->RNG : draw;
    // The 0.98 or 1.02 multiplier counts only for a weaker opponent.
    const float factor = t.weaker ? t.debuff * t.multiplier * r.rng : t.debuff * r.rng;
    r.stats = Scaled(in.player, factor * boost);
    r.writeRng = in.rewriteRng && t.weaker;
    eng::Log::Info("RNG file does exist but our values have changed, updated it!");
  }
  eng::Log::Info("Values are next: " + std::to_string(t.multiplier));
  return r;
}

}  // namespace current_opponent
