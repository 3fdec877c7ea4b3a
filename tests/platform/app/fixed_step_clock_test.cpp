// The window's step clock and frame pacer on readings the test makes up: no wall clock.
#include "platform/app/fixed_step_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/frame_pacer.h"

namespace platform {
namespace {

constexpr double kStep = FixedStepClock::kStepSeconds;

// Steps due at each reading of a clock that starts at `start` and moves by each gap in turn.
std::vector<int> StepsAt(double start, const std::vector<double>& gaps) {
  FixedStepClock clock;
  clock.Begin(start);
  std::vector<int> due{clock.TakeDueSteps(start)};
  double now = start;
  for (double gap : gaps) {
    now += gap;
    due.push_back(clock.TakeDueSteps(now));
  }
  return due;
}

TEST(FixedStepClockTest, StepsFollowTheRealClockWhateverTheFrameRate) {
  struct Case {
    const char* name;
    std::vector<double> gaps;
    std::vector<int> due;  // the first entry is the frame at Begin
  };
  const double jitter = 0.0015;
  const Case cases[] = {
      {"60 Hz", {kStep, kStep, kStep}, {1, 1, 1, 1}},
      // A display at 60 Hz whose frames come early and late takes one step each, not 0 and 2.
      {"60 Hz with jitter", {kStep - jitter, kStep + jitter, kStep - jitter, kStep + jitter, kStep}, {1, 1, 1, 1, 1, 1}},
      {"30 Hz", {2 * kStep, 2 * kStep}, {1, 2, 2}},
      {"144 Hz", std::vector<double>(12, 1.0 / 144.0), {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1}},
      {"frames with no time between", {0.0, 0.0, kStep}, {1, 0, 0, 1}},
      // A stall: four steps, the rest dropped, then on as before.
      {"stall", {2.0, kStep, kStep}, {1, FixedStepClock::kMaxStepsPerFrame, 1, 1}},
      // A clock that goes back adds no time, and owes none when it comes forward again.
      {"clock going back", {-1.0, kStep, kStep}, {1, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(StepsAt(12.5, c.gaps), c.due) << c.name;
}

TEST(FixedStepClockTest, TheGameKeepsToRealTimeOverALongRun) {
  // A display a little off 60 Hz for ten minutes, with uneven frames: the steps taken stay
  // within one of the real time passed, so recorded event times never drift from the game's.
  for (double hz : {59.94, 60.0, 60.3, 75.0, 50.0}) {
    FixedStepClock clock;
    double now = 1000.0;
    clock.Begin(now);
    clock.TakeDueSteps(now);
    const int frames = static_cast<int>(600 * hz);
    for (int i = 0; i < frames; ++i) {
      now += 1.0 / hz + ((i % 3) - 1) * 0.001;
      clock.TakeDueSteps(now);
    }
    const double stepsOwed = (now - 1000.0) / kStep + 1.0;
    EXPECT_NEAR(static_cast<double>(clock.StepsTaken()), stepsOwed, 1.0) << hz << " Hz";
  }
}

TEST(FixedStepClockTest, TellsHowLongUntilTheNextStep) {
  FixedStepClock clock;
  clock.Begin(5.0);
  EXPECT_EQ(clock.SecondsUntilNextStep(5.0), 0.0);
  ASSERT_EQ(clock.TakeDueSteps(5.0), 1);
  EXPECT_NEAR(clock.SecondsUntilNextStep(5.0), kStep - FixedStepClock::kSlackSeconds, 1e-12);
  EXPECT_NEAR(clock.SecondsUntilNextStep(5.01), kStep - FixedStepClock::kSlackSeconds - 0.01, 1e-12);
  EXPECT_EQ(clock.SecondsUntilNextStep(5.5), 0.0);
  EXPECT_EQ(clock.TakeDueSteps(5.5), FixedStepClock::kMaxStepsPerFrame);
}

TEST(FramePacerTest, AFrameWaitsForMostOfTheDisplaysPeriod) {
  struct Case {
    int refreshHz;
    double sinceLastStart;
    double wait;
  };
  const Case cases[] = {
      {60, 0.0, 0.95 / 60.0},
      {60, 0.010, 0.95 / 60.0 - 0.010},
      {60, 1.0 / 60.0, 0.0},  // vsync already waited
      {60, 0.5, 0.0},         // a slow frame: start the next at once
      {0, 0.0, 0.95 / 60.0},  // an unknown rate counts as 60 Hz
      {144, 0.002, 0.95 / 144.0 - 0.002},
      {60, -3.0, 1.0 / 60.0},  // a clock that jumped back asks no more than a period
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.SetRefreshRate(c.refreshHz);
    EXPECT_EQ(pacer.SecondsToWait(7.0), 0.0) << "the first frame starts at once";
    pacer.FrameStarted(7.0);
    EXPECT_NEAR(pacer.SecondsToWait(7.0 + c.sinceLastStart), c.wait, 1e-12)
        << c.refreshHz << " Hz, " << c.sinceLastStart << " s after the last start";
  }
}

}  // namespace
}  // namespace platform
