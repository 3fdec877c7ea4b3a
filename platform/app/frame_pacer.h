// The window's stand-in for vsync where the display does not wait for its refresh (a virtual
// display, software drawing): a frame starts no sooner than a little under one refresh period
// after the last, so an idle screen is drawn at about the display's rate and not as fast as the
// processor allows. Where vsync works, frames already come a period apart and no wait is asked.
#pragma once

namespace platform {

class FramePacer {
 public:
  // Frames start at least 95 % of a period apart: never slower than vsync, at most 5 % faster.
  static constexpr double kPeriodShare = 0.95;

  // `refreshHz` from the display mode; 0 (unknown) means 60.
  void SetRefreshRate(int refreshHz);
  double PeriodSeconds() const { return periodSeconds; }
  // A frame starts at this reading.
  void FrameStarted(double nowSeconds) { lastStart = nowSeconds; started = true; }
  // How long to wait at this reading before the next frame may start (0: start it now).
  double SecondsToWait(double nowSeconds) const;

 private:
  double periodSeconds = 1.0 / 60.0;
  double lastStart = 0.0;
  bool started = false;
};

}  // namespace platform
