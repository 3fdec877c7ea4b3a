/*
 * Computes a bounce from four parabola pieces that meet at 1; the second, for example, dips to
 * 0.75 between them.
 */
#include "platform/tween/ease.h"

namespace platform {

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

}  // namespace platform
