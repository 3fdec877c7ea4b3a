#include "platform/app/fixed_step_clock.h"

#include <algorithm>

namespace platform {

void FixedStepClock::Begin(double nowSeconds) {
  lastReading = nowSeconds;
  owedSeconds = kStepSeconds;
  stepsTaken = 0;
}

int FixedStepClock::TakeDueSteps(double nowSeconds) {
  if (nowSeconds > lastReading) owedSeconds += nowSeconds - lastReading;
  lastReading = nowSeconds;  // a clock that went back goes on from where it is now
  int due = 0;
  while (due < kMaxStepsPerFrame && owedSeconds >= kStepSeconds - kSlackSeconds) {
    owedSeconds -= kStepSeconds;
    ++due;
  }
  // A stall: what the cap left over is dropped, or the game would run behind for ever after.
  if (due == kMaxStepsPerFrame && owedSeconds >= kStepSeconds - kSlackSeconds) owedSeconds = 0.0;
  stepsTaken += due;
  return due;
}

double FixedStepClock::SecondsUntilNextStep(double nowSeconds) const {
  const double owed = owedSeconds + std::max(0.0, nowSeconds - lastReading);
  return std::max(0.0, kStepSeconds - kSlackSeconds - owed);
}

}  // namespace platform
