#pragma once
// The computer opponent's strength: its five effective stats scaled to the game mode and stage,
// the numbers derived from them (damage factor, block chance, total strength, defence factor,
// strength bands, ground damages), the difficulty knobs of its fighting logic and the online
// strength by event tier. Pure formulas; the fight set-up applies them to the fight components.
#include <array>
#include <optional>
#include <string>

namespace opponent_scaling {

// The five stats in the order the scaling reads them.
struct Stats {
  float Health = 0, Power = 0, Defense = 0, Speed = 0, Stamina = 0;
  float Sum() const { return Health + Power + Defense + Speed + Stamina; }
  Stats operator*(float f) const { return {Health * f, Power * f, Defense * f, Speed * f, Stamina * f}; }
};

enum class LegendsTier { None, Bronze, Silver, Gold };

// What the scaling reads: the template's stats as they stand and the stored mode values.
struct Inputs {
  Stats templateStats;
  bool online = false;
  Stats fakeStats;       // "Fake_*": the online opponent's stats
  bool hasMode = false;  // the game-mode entry exists
  std::string mode;
  int careerStage = 0;         // the career fighter's "CareerStage"
  int challengeStage = 0;      // "My_Slected_Opponent_Stage"
  int tournamentStage = 0;     // "My_Slected_Opponent_Stage_Tournament"
  int tournamentStrength = 0;  // "Player2_Tournament_Strength"
  Stats leagueStats;           // "My_Cyber_League_Current_Opponent.txt"
  LegendsTier legends = LegendsTier::None;
  float totalStrengthP1 = 0;
};

struct ModeFlags {
  bool challenge = false, tournament = false, league = false, playOffs = false;
};
ModeFlags FlagsOfMode(const std::string& mode);

// The game modes a fight can be played in.
bool IsGameMode(const std::string& mode);
// The stages a mode has (career, challenge, tournament or play-off stage, online tier); none for a
// mode without stages. Stages read from options or stores are held to this range.
struct StageRange {
  int first = 0, last = 0;
};
std::optional<StageRange> StagesOfMode(const std::string& mode);
// `stage` held to the mode's range (unchanged for a mode without stages).
int ClampStage(const std::string& mode, int stage);

// The career stage's target total: (0.2 e + 4 ⌊(e + 1) / 5⌋) × 96 + 420.
float CareerTarget(int stage);
// 1.1 on every tenth stage (e + 1 a multiple of 10), else 1.
float CareerOverall(int stage);

struct Scaled {
  Stats stats;        // HealthP2, PowerP2, DefenceP2, SpeedP2, StaminaP2
  float overall = 1;  // OverallMultiplicator
  ModeFlags flags;
};
// Each applicable rule in turn: career, league or play-offs, challenge, tournament, then the legends
// tier over everything. A template whose stats add up to 0 or less leaves the ratio rules unapplied.
Scaled Scale(const Inputs& in);

// The numbers derived from the effective stats.
struct Derived {
  float damageFactor = 0;                 // p
  float blockChance = 0;                  // AICombat.Blockchance
  float totalStrength = 0;                // TotalStrengthP2, at most 14000
  float defenceValue = 1;                 // at least 0.5
  std::optional<int> blockWeakness;       // MinusBlockToWeak and ToWeakToBlockMoreInt when a band applies
  float groundStrikeDamage = 0;           // each of the four ground-strike damages
  std::array<float, 3> takedownDamage{};  // slam, throw, trip
};
inline constexpr float kStrengthCap = 14000;
Derived Derive(const Stats& s, float overall, bool tutorial);
// The damage-list entry of one special move in the offline scaling.
float SpecialDamage(float damageFactor, float baseDamage, float totalStrength, const std::string& mode);

// The difficulty knobs of the fighting logic.
struct Knobs {
  float moreAgressiv = 0;
  bool noCounterAttacks = false;  // set below 2500; otherwise the scene value stays
  bool notSoSmart = false;        // set below 3500
};
Knobs Difficulty(float totalStrength, bool online);

// The online strength.
// a: 0.7 in one of the first six fights at tiers 0 and 1, else 1.7.
float OnlineAggression(int tier, float a);
float OnlineBlockBonus(int tier, int drawB, int drawC);
// f = OM × (q + 0.06 + SpeedP2 × q × 0.5 / 2000) × 0.75 × 9.4 with q = PowerP2 / 2000.
float OnlineDamageFactor(const Stats& s, float overall);
struct TierRow {
  int tackledContinue, onGround, tackleStrength, tackledown;
  int aggressiveEnd;         // Agressiv is drawn from 0 up to this, exclusive
  int mediumFrom, mediumTo;  // MediumDefensiv when the draw is in [from, to]
  int defensiveFrom;         // DefensivBool from this draw on; above every draw when never
};
std::optional<TierRow> OnlineTier(int tier);

}  // namespace opponent_scaling
