#include "platform/app/frame_pacer.h"

#include <algorithm>

namespace platform {

void FramePacer::SetRefreshRate(int refreshHz) { periodSeconds = 1.0 / (refreshHz > 0 ? refreshHz : 60); }

double FramePacer::SecondsToWait(double nowSeconds) const {
  if (!started) return 0.0;
  const double wait = lastStart + kPeriodShare * periodSeconds - nowSeconds;
  // A reading before the last start (a clock that jumped back) asks no wait beyond a period.
  return std::clamp(wait, 0.0, periodSeconds);
}

}  // namespace platform
