/*
 * Maps raw 64-bit draws to ranges with fixed arithmetic; each call advances the engine, so the
 * order of calls is part of a replay.
 */
#include "platform/core/random.h"

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first: INT_MIN to INT_MAX would overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits = engine();
  while (bits >= limit) bits = engine();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 bits over [0, 2^24] inclusive, so both ends can come up.
  const std::uint64_t bits = engine() % ((1u << 24) + 1u);
  const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

// Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the result stays below 1.
double Random::Fraction() { return static_cast<double>(engine() >> 11) * 0x1p-53; }

}  // namespace platform
