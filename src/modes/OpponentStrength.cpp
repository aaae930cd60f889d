/*
 * Turns stat sets, factors and ready-made draws into opponent stats by arithmetic alone, keeping
 * no state between calls. The challenge and tournament factors feed ScaleToTotal, while Online
 * scales the player's five directly and then limits them. A play-off takes three steps:
 * PlayOffTotalsOf settles the case, the caller draws from PlayOffDrawRange for it, and PlayOff
 * works out the same totals again before it keeps or recomputes the stored values.
 */
#include "modes/OpponentStrength.h"

#include <algorithm>

namespace opponent_strength {

Five Of(const FighterStats& f) { return {f.Health, f.Stamina, f.Power, f.Defense, f.Speed}; }

void Apply(FighterStats& f, const Five& s) {
  f.Health = s.Health;
  f.Stamina = s.Stamina;
  f.Power = s.Power;
  f.Defense = s.Defense;
  f.Speed = s.Speed;
}

namespace {

Five Scaled(const Five& s, float k) { return {s.Health * k, s.Stamina * k, s.Power * k, s.Defense * k, s.Speed * k}; }

template <class Fn>
Five EachOf(const Five& a, const Five& b, Fn fn) {
  return {fn(a.Health, b.Health), fn(a.Stamina, b.Stamina), fn(a.Power, b.Power), fn(a.Defense, b.Defense),
          fn(a.Speed, b.Speed)};
}

}  // namespace

// One common ratio keeps the proportions: stats adding up to 500 with a target of 600 are each
// multiplied by 1.2.
void ScaleToTotal(FighterStats& f, float targetTotal) {
  const Five s = Of(f);
  const float total = s.Sum();
  if (total <= 0) return;
  Apply(f, Scaled(s, targetTotal / total));
}

// Stage 0 gives 1.01 and stage 5 gives 0.44 + 1.01 = 1.45.
float ChallengeFactor(int stage) { return 0.088f * static_cast<float>(stage) + 1.01f; }

float TournamentFactor(int draw, int round) {
  return (static_cast<float>(draw / 100) + 0.2f) * static_cast<float>(round) + 1.1f;
}

const char* OnlineCaseLine(OnlineCase c, bool ridiculous) {
  switch (c) {
    case OnlineCase::Stronger:
      return ridiculous ? "Opponent is ridiculously stronger! Unlucky roll..."
                        : "Opponent is casually stronger, creating stats...";
    case OnlineCase::Similar:
      return "Opponent is similar, creating stats...";
    case OnlineCase::Weaker:
      break;
  }
  return "Opponent is weaker, creating stats...";
}

bool OnlineFloor(OnlineCase c) { return c != OnlineCase::Stronger; }

bool OnlineCap(OnlineCase c, float f) {
  return c == OnlineCase::Stronger || (c == OnlineCase::Similar && f > 1);
}

OnlineStats Online(const Five& player, OnlineCase c, float f) {
  Five s = Scaled(player, f);
  // The floor tests the scaled sum: five stats of 190 at 0.8 add up to 760, so all five become
  // 160, while five of 200 reach exactly 800 and stay.
  if (OnlineFloor(c) && s.Sum() < kOnlineFloorSum) {
    s = {kOnlineFloorStat, kOnlineFloorStat, kOnlineFloorStat, kOnlineFloorStat, kOnlineFloorStat};
  }
  // The cap tests the player's own stat, not the scaled one: 3200 at 1.2 is recorded as 3000 and
  // then fought at 2000.
  if (OnlineCap(c, f)) s = EachOf(s, player, [](float o, float p) { return p > kOnlineCap ? kOnlineCap : o; });
  const Five fought = EachOf(s, s, [](float o, float) { return std::clamp(o, kOnlineMin, kOnlineMax); });
  return {s, fought};
}

// For an own fighter adding up to 1000 with a 10 percent boost, `ours` is 1100. Against an
// opponent of 4600 the debuff is 4600 / 9200 = 0.5 and the case is weaker. An opponent equal to
// the reference does not count as weaker.
PlayOffTotals PlayOffTotalsOf(const PlayOffInputs& in) {
  PlayOffTotals t;
  const float sum = in.player.Sum();
  t.ours = in.own ? Scaled(in.player, 1 + in.permanent / 100).Sum() : sum;
  t.reference = in.own ? kPlayOffReference : in.reference.value_or(sum);
  t.multiplier = in.opponentTotal > t.ours ? 1.02f : 0.98f;
  // A player without stats gives no proportion to copy: the opponent is left at nothing rather
  // than at an infinite debuff.
  t.debuff = t.reference > 0 ? in.opponentTotal / t.reference : 0;
  t.weaker = t.reference > in.opponentTotal;
  return t;
}

FloatRange PlayOffDrawRange(bool weaker) { return weaker ? FloatRange{0.9f, 1.0f} : FloatRange{1.01f, 1.05f}; }

PlayOffResult PlayOff(const PlayOffInputs& in, float draw) {
  PlayOffResult r;
  r.totals = PlayOffTotalsOf(in);
  const PlayOffTotals& t = r.totals;
  const float boost = 1 + in.permanent / 100;
  // An exact match on both values keeps the stored stats and ignores the draw; a changed total or
  // another opponent leads to a recompute.
  if (in.file && in.file->OurTotal == t.ours && in.file->FighterID == in.opponentName) {
    r.path = PlayOffPath::Kept;
    r.stats = in.file->stats;
    r.write = *in.file;
    return r;
  }
  float rng = draw;
  float k = t.debuff * boost;
  if (!in.file) {
    r.path = PlayOffPath::Created;
    r.writeRng = true;
  } else {
    r.path = PlayOffPath::Recomputed;
    if (t.reference != in.file->OurTotal) rng = in.file->RNG;
    // The multiplier acts on a recompute only; a first creation leaves it out.
    if (t.weaker) k *= t.multiplier;
    r.writeRng = t.weaker && in.rewriteRng;
  }
  r.stats = Scaled(in.player, k * rng);
  r.write = {t.ours, in.opponentName, rng, r.stats};
  return r;
}

// With tier 2 (floor 2, top 11), average 5 gives levels 5 to 10, average 11 gives exactly 11 and
// average 14 gives 12 to 14.
std::optional<LevelRange> MoveLevelRange(int tier, int average) {
  int top = 11;
  int floor = 0;  // the lower bound when the average is 1 or less
  switch (tier) {
    case 0: top = 7, floor = 1; break;
    case 1: top = 8, floor = 2; break;
    case 2: floor = 2; break;
    case 3:
    case 4: floor = 3; break;
    case 5: floor = 4; break;
    case 6: floor = 5; break;
    case 7: floor = 6; break;
    default: return std::nullopt;
  }
  if (average <= 1) return LevelRange{floor, top};
  if (average < top) return LevelRange{average, top};
  if (average == top) return LevelRange{average, average + 1};
  return LevelRange{top + 1, average + 1};
}

int AverageLevel(const std::vector<int>& levels, int previous) {
  if (levels.empty()) return previous;
  long long sum = 0;
  for (int l : levels) sum += l;
  return static_cast<int>(sum / static_cast<long long>(levels.size()));
}

}  // namespace opponent_strength
