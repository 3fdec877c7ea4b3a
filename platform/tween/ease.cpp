#include "platform/tween/ease.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kHalfPi = 1.57079632679489661923;

double OutBounce(double x) {
  constexpr double n1 = 7.5625;
  constexpr double d1 = 2.75;
  if (x < 1.0 / d1) return n1 * x * x;
  if (x < 2.0 / d1) {
    x -= 1.5 / d1;
    return n1 * x * x + 0.75;
  }
  if (x < 2.5 / d1) {
    x -= 2.25 / d1;
    return n1 * x * x + 0.9375;
  }
  x -= 2.625 / d1;
  return n1 * x * x + 0.984375;
}

}  // namespace

float EaseValue(Ease ease, float t) {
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
      return static_cast<float>(std::sin(x * kHalfPi));
    case Ease::InExpo:
      return static_cast<float>(std::exp2(10.0 * x - 10.0));
  }
  return t;
}

}  // namespace platform
