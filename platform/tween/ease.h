// Easing curves for tweens: progress t in [0, 1] (fraction of the duration) to eased progress.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a finished tween lands on its
// end value bit for bit. In-out bounce uses the usual piecewise bounce (7.5625, 2.75).
#pragma once

namespace platform {

enum class Ease {
  Linear,
  InOutBounce,
  OutSine,
  InExpo,
};

float EaseValue(Ease ease, float t);

}  // namespace platform
