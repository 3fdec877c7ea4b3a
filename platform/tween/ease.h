// Easing curves for tweens: progress t in [0, 1] (fraction of the duration) to eased progress.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a finished tween lands on its
// end value bit for bit. In-out bounce uses the usual piecewise bounce (7.5625, 2.75).
#pragma once

#include "platform/core/portable_math.h"

namespace platform {

enum class Ease {
  Linear,
  InOutBounce,
  OutSine,
  InExpo,
};

// The out-bounce curve that in-out bounce is made of, x in [0, 1] (ease.cpp).
double OutBounce(double x);

// Inline: every playing tween evaluates its curve every frame.
inline float EaseValue(Ease ease, float t) {
  // The ends are pinned: the formulas land near, not on, 0 and 1 (in-expo gives 2^-10 at 0).
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const double x = t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InOutBounce:
      return static_cast<float>(x < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * x)) * 0.5
                                        : (1.0 + OutBounce(2.0 * x - 1.0)) * 0.5);
    case Ease::OutSine:
      return static_cast<float>(Sin(x * 1.57079632679489661923));
    case Ease::InExpo:
      return static_cast<float>(Exp2(10.0 * x - 10.0));
  }
  return t;
}

}  // namespace platform
