// A seeded random source; each world has the game's one (World::RandomSource, seeded by the
// program's --seed), so worlds replayed side by side draw independently. Integer ranges exclude their maximum; float ranges
// include both ends. The mapping from the generator's bits to a range is our own, so a seed gives
// the same draws with every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine(seed) {}

  void Seed(std::uint64_t seed) { engine.seed(seed); }
  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // [0, 1), 53 random bits: every double of the form k / 2^53.
  double Fraction();

 private:
  std::mt19937_64 engine;
};

}  // namespace platform
