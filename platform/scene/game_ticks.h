// Game time in whole ticks of 1/60000 s, for the decisions that compare times: a routine's wait
// running out, a physics step falling due, an order's timer. Sums of float seconds carry rounding
// that depends on how they are computed, so a compare near its threshold could go either way on
// another build; sums of ticks are exact. A frame of 1/60 s is 1000 ticks, a physics step of
// 0.02 s 1200, and every duration the game names (tenths and twentieths of seconds) a whole
// number of them.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

using GameTicks = std::int64_t;

inline constexpr GameTicks kTicksPerSecond = 60000;
// What no wait reaches: a countdown from it never comes due.
inline constexpr GameTicks kNeverTicks = std::numeric_limits<GameTicks>::max();

// Seconds to the nearest tick (halves away from zero). NaN, infinity and anything beyond about
// 2.3 million years give kNeverTicks; far below zero stops at -kLimit, from which a countdown
// can still subtract.
inline GameTicks ToTicks(double seconds) {
  const double ticks = seconds * static_cast<double>(kTicksPerSecond);
  constexpr double kLimit = 4.5e18;
  if (!(ticks < kLimit)) return kNeverTicks;  // NaN too
  if (ticks <= -kLimit) return static_cast<GameTicks>(-kLimit);
  // By hand rather than std::llround so the value cannot depend on the rounding mode.
  return static_cast<GameTicks>(ticks < 0.0 ? ticks - 0.5 : ticks + 0.5);
}

inline double TicksToSeconds(GameTicks ticks) { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }

}  // namespace platform
