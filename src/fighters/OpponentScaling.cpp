/*
 * Turns a game mode, its stage and a template's stats into the opponent's effective stats, and
 * these into damage, block and difficulty numbers. Scale comes first, since Derive takes the stats
 * and the overall factor it returns; the damage factor and total strength from Derive fit the
 * parameters of SpecialDamage and Difficulty. The online functions work from the event tier, draws
 * or stats on their own. No state is kept between calls.
 */
#include "fighters/OpponentScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/SafeNumber.h"

namespace opponent_scaling {

// The flags exclude one another, as each tests different exact strings; an unknown or empty mode
// leaves them all false.
ModeFlags FlagsOfMode(const std::string& m) {
  ModeFlags f;
  f.challenge = m == "LW_Challenge" || m == "MW_Challenge" || m == "HW_Challenge" || m == "Rumble_Challenge";
  f.tournament = m == "LW_Tournament" || m == "MW_Tournament" || m == "HW_Tournament" || m == "Rumble_Tournament";
  f.league = m == "CyberLeague";
  f.playOffs = m == "CyberLeague_PlayOffs";
  return f;
}

bool IsGameMode(const std::string& m) {
  const ModeFlags f = FlagsOfMode(m);
  return f.challenge || f.tournament || f.league || f.playOffs || m == "QuickFight" || m == "Career" ||
         m == "Multiplayer";
}

std::optional<StageRange> StagesOfMode(const std::string& m) {
  const ModeFlags f = FlagsOfMode(m);
  if (m == "Career") return StageRange{0, 150};
  if (f.challenge) return StageRange{0, 7};
  if (f.tournament || f.league || f.playOffs) return StageRange{0, 2};
  if (m == "Multiplayer") return StageRange{0, 10};
  return std::nullopt;
}

int ClampStage(const std::string& mode, int stage) {
  const std::optional<StageRange> r = StagesOfMode(mode);
  return r ? eng::ClampInt(stage, r->first, r->last) : stage;
}

// 64-bit stage arithmetic: a stored stage at the top of the int range must not wrap at e + 1.
float CareerTarget(int e) {
  const std::int64_t next = std::int64_t{e} + 1;
  // The whole-number division makes the target jump at every fifth stage: e = 3 gives 0.6 × 96 +
  // 420 = 477.6, e = 4 gives 4.8 × 96 + 420 = 880.8.
  return (0.2f * static_cast<float>(e) + 4.0f * static_cast<float>(next / 5)) * 96.0f + 420.0f;
}

float CareerOverall(int e) { return (std::int64_t{e} + 1) % 10 == 0 ? 1.1f : 1.0f; }

Scaled Scale(const Inputs& in) {
  Scaled out;
  Stats base = in.templateStats;
  // Only the starting value: a mode or legends rule that applies below writes over it from base,
  // not from the online stats.
  out.stats = in.online ? in.fakeStats : base;
  if (!in.hasMode) {
    // Without a mode entry only the legends tier can apply.
  } else {
    out.flags = FlagsOfMode(in.mode);
    if (in.mode == "Career") {
      const float sum = base.Sum();
      const int stage = ClampStage(in.mode, in.careerStage);
      // Dividing by the sum keeps the proportions of the five stats while their total becomes the
      // target.
      if (sum > 0) out.stats = base * (CareerTarget(stage) / sum);
      out.overall = CareerOverall(stage);
    }
    if (out.flags.league || out.flags.playOffs) {
      // The league's stats replace the template's: every later rule reads them.
      base = in.leagueStats;
      out.stats = base;
    }
    if (out.flags.challenge) {
      const float sum = base.Sum();
      // The opponent's total becomes a multiple of the player's strength: 1.01 at stage 0, up to
      // 1.626 at stage 7.
      if (sum > 0) out.stats = base * ((static_cast<float>(ClampStage(in.mode, in.challengeStage)) * 0.088f + 1.01f) * in.totalStrengthP1 / sum);
    }
    if (out.flags.tournament) {
      const float sum = base.Sum();
      // Whole hundreds count: a strength of 250 gives 2.2 per stage, so stage 2 makes the total
      // 5.5 times the player's strength; 99 gives just 0.2.
      const float perStage = static_cast<float>(in.tournamentStrength / 100) + 0.2f;
      if (sum > 0) out.stats = base * ((perStage * static_cast<float>(ClampStage(in.mode, in.tournamentStage)) + 1.1f) * in.totalStrengthP1 / sum);
    }
  }
  // A tier scales base, not the mode's result, so it discards career, challenge or tournament
  // scaling of the stats; the overall factor and the flags stay.
  switch (in.legends) {
    case LegendsTier::Bronze:
      out.stats = base * 0.5f;
      break;
    case LegendsTier::Silver:
      out.stats = base * 1.0f;
      break;
    case LegendsTier::Gold:
      out.stats = base * 1.5f;
      break;
    case LegendsTier::None:
      break;
  }
  return out;
}

Derived Derive(const Stats& s, float om, bool tutorial) {
  Derived d;
  const float q = s.Power / 2000.0f;
  d.damageFactor = om * ((q + 0.1f + s.Speed * (q * 0.5f) / 2000.0f) * 0.85f) * 1.45f;
  d.blockChance = tutorial ? 0.0f : om * s.Defense * 55.0f / 2000.0f;
  d.totalStrength = om * (s.Defense + s.Power + s.Speed + s.Stamina + s.Health);
  // With om = 1, Defense 950 gives 0.8, and the floor of 0.5 is reached at 2375.
  d.defenceValue = std::max(0.5f, 1.0f - s.Defense / 4750.0f * om);
  // The bands are tested from the weakest up, so 1400 gets -3 and 2000 gets -2. From 3500 on
  // blockWeakness stays empty, which tells the caller that no band applies.
  if (d.totalStrength > kStrengthCap) {
    d.totalStrength = kStrengthCap;
  } else if (d.totalStrength < 1500) {
    d.blockWeakness = -3;
  } else if (d.totalStrength < 2500) {
    d.blockWeakness = -2;
  } else if (d.totalStrength < 3500) {
    d.blockWeakness = -1;
  }
  // Uses the capped total, so this factor is at most 3.
  const float a = d.totalStrength / 7000.0f + 1.0f;
  d.groundStrikeDamage = d.damageFactor * om * a * 50.0f;
  d.takedownDamage = {d.damageFactor * a * 250.0f, d.damageFactor * a * 500.0f, d.damageFactor * a * 250.0f};
  return d;
}

// The result is negative, like the base damage list entries. In the three listed modes strength
// adds to it: p = 1, base 50 and total 7000 give -100, elsewhere -50.
float SpecialDamage(float p, float baseDamage, float totalStrength, const std::string& mode) {
  if (mode == "QuickFight" || mode == "Career" || mode == "Multiplayer") {
    return -(p * baseDamage * (totalStrength / 7000.0f + 1.0f));
  }
  return -(p * baseDamage);
}

Knobs Difficulty(float total, bool online) {
  Knobs k;
  float f = total / 3000.0f;
  // Offline the aggression levels off at 1.05 from a total of 4500; online it keeps growing with
  // the total.
  if (!online) f = std::min(f, 1.5f);
  k.moreAgressiv = 0.7f * f;
  if (total < 1500 && !online) k.moreAgressiv = -0.75f;
  k.noCounterAttacks = total < 2500;
  k.notSoSmart = total < 3500;
  return k;
}

float OnlineAggression(int tier, float a) { return static_cast<float>(tier) * 3.0f + a; }

float OnlineBlockBonus(int tier, int b, int c) {
  // b / 135 drops the remainder: a b of 134 adds nothing, 135 adds the tier once. Tier 3 with b =
  // 135 and c = 25 gives 2 + 3 = 5.
  return static_cast<float>(c) / 12.5f + static_cast<float>(tier) * static_cast<float>(b / 135);
}

float OnlineDamageFactor(const Stats& s, float om) {
  const float q = s.Power / 2000.0f;
  const float m = om * ((q + 0.06f + s.Speed * (q * 0.5f) / 2000.0f) * 0.75f);
  return m * 4.7f * 2.0f;
}

std::optional<TierRow> OnlineTier(int tier) {
  // Above every possible draw, so tier 1, which draws 0 to 79, has no defensive result; at tier 2
  // the draws 76 to 89 are defensive.
  constexpr int kNever = 1000;
  switch (tier) {
    case 1:
      return TierRow{3, 6, 3, 2, 80, 50, 79, kNever};
    case 2:
      return TierRow{3, 6, 2, 2, 90, 50, 75, 76};
    case 3:
      return TierRow{3, 6, 3, 2, 100, 50, 75, 76};
    case 4:
      return TierRow{4, 6, 3, 2, 100, 50, 75, 76};
    case 5:
      return TierRow{5, 6, 5, 3, 100, 25, 75, 76};
    case 6:
      return TierRow{5, 7, 5, 3, 100, 25, 75, 76};
    case 7:
      return TierRow{6, 7, 6, 3, 100, 25, 75, 76};
    case 8:
      return TierRow{6, 8, 5, 4, 100, 25, 75, 76};
    case 9:
      return TierRow{6, 9, 6, 4, 100, 25, 75, 76};
    case 10:
      return TierRow{7, 10, 6, 5, 100, 25, 75, 76};
    default:
      return std::nullopt;
  }
}

}  // namespace opponent_scaling
