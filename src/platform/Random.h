#pragma once
// The one source of random numbers, seeded, so a test or a replay can fix every draw.
#include <cstdint>
#include <utility>
#include <vector>

namespace eng::Random {

void Seed(std::uint64_t seed);
std::uint64_t CurrentSeed();
// Integer over the half-open range [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float over the closed range [min, max].
float Range(float min, float max);
// Float over [0, 1].
float Value();

// A second stream, seeded with the first, for looks only (crowd cheers, idle variations): its draws
// never move the ones that decide a fight, so a seeded fight replays the same with or without them.
namespace Looks {
int Range(int minInclusive, int maxExclusive);
}  // namespace Looks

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
