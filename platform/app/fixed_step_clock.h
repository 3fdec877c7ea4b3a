// The game's steps in a window: fixed steps of 1/60 s taken from readings of a real clock, so the
// game advances exactly as a headless run does (step n is at n/60 s of unscaled time) whatever
// the display's rate. The clock is read by the caller and handed in, so tests step it by hand.
//
// A step is due once its time has come, or is within a small slack of it: a display at 60 Hz
// whose frames arrive a little early or late still takes one step a frame rather than 0 and 2.
// Time taken early is paid back by the next steps, so the game never drifts from real time.
// After a stall (a slow load, the debugger, a dragged window) at most kMaxStepsPerFrame steps are
// due in one frame and the time beyond them is dropped: the game slows down rather than leaps.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Seconds from any fixed origin (SDL's performance counter in the window; a test's own number).
using RealClock = std::function<double()>;

class FixedStepClock {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  static constexpr int kMaxStepsPerFrame = 4;
  static constexpr double kSlackSeconds = kStepSeconds / 8.0;

  // Starts counting at this reading: the first step is due at once (so the first picture shows a
  // started scene).
  void Begin(double nowSeconds);
  // The steps due by this reading (0 to kMaxStepsPerFrame); they count as taken. A reading
  // earlier than the last adds no time, and later ones count from it.
  int TakeDueSteps(double nowSeconds);
  // How long until the next step is due (0 when one is due now).
  double SecondsUntilNextStep(double nowSeconds) const;
  std::int64_t StepsTaken() const { return stepsTaken; }

 private:
  double lastReading = 0.0;
  double owedSeconds = 0.0;  // real time not yet taken as steps (negative: taken early)
  std::int64_t stepsTaken = 0;
};

}  // namespace platform
