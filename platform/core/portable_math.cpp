#include "platform/core/portable_math.h"

#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// The classic polynomial kernels on [-pi/4, pi/4] (coefficients of the freely distributed
// fdlibm, accurate to below one unit in the last place there).
double SinKernel(double x) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = x * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x + (x * z) * (S1 + z * r);
}

double CosKernel(double x) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = x * x;
  const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  // 1 - hz loses the low bits of hz; they are added back.
  return w + (((1.0 - w) - hz) + z * r);
}

// x - k * pi/2 in three parts (each part has few enough bits that k times it is exact for
// k below 2^20), and the quadrant k mod 4.
struct Reduced {
  double r;
  int quadrant;
};

Reduced ReduceByHalfPi(double x) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kHalfPi1 = 1.57079632673412561417e+00;   // the first 33 bits of pi/2
  constexpr double kHalfPi2 = 6.07710050630396597660e-11;   // the next 33
  constexpr double kHalfPi3 = 2.02226624871116645580e-21;   // the next 33
  constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;  // and what is left
  constexpr double kLimit = 823549.6;                       // 2^19 * pi/2: k stays below 2^20
  constexpr double kTwoPi = 6.28318530717958647692;
  // Far out, the whole turns are taken off first: exact (fmod is), if not accurate.
  if (!(std::fabs(x) < kLimit)) x = std::fmod(x, kTwoPi);
  // Rounded to the nearest whole number by hand: no dependence on the rounding mode.
  const double scaled = x * kTwoOverPi;
  const auto k = static_cast<std::int64_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
  const double kd = static_cast<double>(k);
  // Near a multiple of pi/2 the remainder is tiny and the parts' rounding would be most of it:
  // the first two parts go exactly (a product with so few bits is exact; the difference's error
  // is kept), then the small rest.
  const double t = x - kd * kHalfPi1;
  const double w = kd * kHalfPi2;
  const double r1 = t - w;
  const double back = r1 - t;
  const double error = (t - (r1 - back)) + (-w - back);
  const double r = r1 + ((error - kd * kHalfPi3) - kd * kHalfPi3Tail);
  return {r, static_cast<int>(k & 3)};
}

}  // namespace

double Sin(double radians) {
  if (!std::isfinite(radians)) return radians - radians;  // NaN
  if (std::fabs(radians) < 0x1p-27) return radians;       // sin x rounds to x (keeps -0)
  const Reduced p = ReduceByHalfPi(radians);
  switch (p.quadrant) {
    case 0: return SinKernel(p.r);
    case 1: return CosKernel(p.r);
    case 2: return -SinKernel(p.r);
    default: return -CosKernel(p.r);
  }
}

double Cos(double radians) {
  if (!std::isfinite(radians)) return radians - radians;
  if (std::fabs(radians) < 0x1p-27) return 1.0;
  const Reduced p = ReduceByHalfPi(radians);
  switch (p.quadrant) {
    case 0: return CosKernel(p.r);
    case 1: return -SinKernel(p.r);
    case 2: return -CosKernel(p.r);
    default: return SinKernel(p.r);
  }
}

double Exp2(double x) {
  if (std::isnan(x)) return x;
  if (x >= 1024.0) return HUGE_VAL;
  if (x < -1075.0) return 0.0;
  // x = n + f with n whole and |f| <= 1/2; 2^f = e^(f ln 2) by its series, to 2^n exactly.
  const double n = std::floor(x + 0.5);
  const double f = x - n;  // exact
  if (f == 0.0) return std::ldexp(1.0, static_cast<int>(n));
  constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2 in two parts, so y keeps its bits
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  const double y = f * kLn2Hi + f * kLn2Lo;  // |y| <= 0.35
  // Taylor terms to y^14 / 14!: the first left out is below 2^-60 of the sum.
  double sum = 1.0 / 87178291200.0;  // 1 / 14!
  constexpr double kInverseFactorials[] = {1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0,
                                           1.0 / 3628800.0,    1.0 / 362880.0,    1.0 / 40320.0,
                                           1.0 / 5040.0,       1.0 / 720.0,       1.0 / 120.0,
                                           1.0 / 24.0,         1.0 / 6.0,         0.5};
  for (double c : kInverseFactorials) sum = c + y * sum;
  // 1 + y + y^2 sum, with the 1 added last so the small terms keep their bits.
  const double e = 1.0 + (y + y * (y * sum));
  return std::ldexp(e, static_cast<int>(n));
}

}  // namespace platform
