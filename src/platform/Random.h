#pragma once
// The one source of random numbers, seeded, so a test or a replay can fix every draw.
#include <cstdint>

namespace eng::Random {

void Seed(std::uint64_t seed);
std::uint64_t CurrentSeed();
// Integer over the half-open range [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float over the closed range [min, max].
float Range(float min, float max);
// Float over [0, 1].
float Value();

}  // namespace eng::Random
