// Game time and unscaled time, advanced once per frame by the loop. Game time is the unscaled
// frame time multiplied by the time scale (0 stops it: the pause). Nothing here reads a wall clock.
#pragma once

#include <cstdint>

#include "platform/scene/game_ticks.h"

namespace platform {

class GameClock {
 public:
  // Called by the loop at the start of each frame.
  void Advance(double unscaledDeltaSeconds) {
    UnscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
    DeltaTime = static_cast<float>(unscaledDeltaSeconds * TimeScale);
    UnscaledDeltaTicks = ToTicks(UnscaledDeltaTime);
    DeltaTicks = ToTicks(DeltaTime);
    UnscaledTime += unscaledDeltaSeconds;
    Time += unscaledDeltaSeconds * TimeScale;
    ++FrameCount;
  }

  float TimeScale = 1.0f;
  float DeltaTime = 0.0f;          // seconds of game time this frame
  float UnscaledDeltaTime = 0.0f;  // seconds of real (or stepped) time this frame
  GameTicks DeltaTicks = 0;          // DeltaTime and UnscaledDeltaTime in ticks (game_ticks.h)
  GameTicks UnscaledDeltaTicks = 0;
  double Time = 0.0;               // game seconds since start
  double UnscaledTime = 0.0;
  std::int64_t FrameCount = 0;
  float FixedDeltaTime = 0.02f;    // physics step, seconds of game time
};

}  // namespace platform
