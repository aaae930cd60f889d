#pragma once
// Seeded random numbers, so a test or a replay can fix every draw. Each world owns its stream (made
// from the world's seed) and the draws below take from the current world's, so a world made while
// another runs leaves the other's stream where it was; with no world a process-wide one serves.
#include <cstdint>
#include <utility>
#include <vector>

namespace eng::Random {

// splitmix64 state: small, fast and the same on every machine.
struct Source {
  std::uint64_t seed = 1;
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  void Seed(std::uint64_t value) {
    seed = value;
    s = value * 0x2545F4914F6CDD1Dull + 0x9E3779B97F4A7C15ull;
  }
};

// Seeds the current world's stream.
void Seed(std::uint64_t seed);
std::uint64_t CurrentSeed();
// Integer over the half-open range [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float over the closed range [min, max].
float Range(float min, float max);
// Float over [0, 1].
float Value();

// Shuffles in place, every order equally likely (Fisher-Yates over the seeded source).
template <class T>
void Shuffle(std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = i + Range(0, n - i);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

}  // namespace eng::Random
