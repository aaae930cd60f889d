#include "platform/Random.h"

namespace eng::Random {
namespace {
struct State {
  std::uint64_t seed = 1;
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
};
State& St() {
  static State st;
  return st;
}
State& LooksSt() {
  static State st{1, 0x3C6EF372FE94F82Bull};
  return st;
}
// splitmix64: small, fast and the same on every machine.
std::uint64_t Next(State& st) {
  std::uint64_t z = (st.s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Next() { return Next(St()); }

int RangeOf(State& st, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next(st) % span));
}
}  // namespace

void Seed(std::uint64_t seed) {
  St().seed = seed;
  St().s = seed * 0x2545F4914F6CDD1Dull + 0x9E3779B97F4A7C15ull;
  LooksSt().seed = seed;
  LooksSt().s = seed * 0x2545F4914F6CDD1Dull + 0x3C6EF372FE94F82Bull;
}
std::uint64_t CurrentSeed() { return St().seed; }

int Range(int minInclusive, int maxExclusive) { return RangeOf(St(), minInclusive, maxExclusive); }

int Looks::Range(int minInclusive, int maxExclusive) { return RangeOf(LooksSt(), minInclusive, maxExclusive); }

float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng::Random
