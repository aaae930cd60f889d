/*
 * Draws numbers by stepping a 64-bit counter and mixing its bits, so within a stream the n-th draw
 * depends only on the seed and n.
 */
#include "platform/Random.h"

#include "platform/World.h"

namespace eng::Random {
namespace {
Source& St() {
  static Source outsideAnyWorld;
  return World::HasCurrent() ? World::Current().random : outsideAnyWorld;
}
std::uint64_t Next() {
  std::uint64_t z = (St().s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Seed(std::uint64_t seed) { St().Seed(seed); }
std::uint64_t CurrentSeed() { return St().seed; }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span can exceed int: from -2147483648 to 2147483647 it is
  // 4294967295.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the largest, 16777215, divides to exactly
// 1.
float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng::Random
