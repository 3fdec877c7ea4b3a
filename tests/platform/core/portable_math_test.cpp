#include "platform/core/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {
namespace {

// Distance in units of the last place, across zero too.
std::int64_t Ulps(double a, double b) {
  std::int64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  if (x < 0) x = std::numeric_limits<std::int64_t>::min() - x;
  if (y < 0) y = std::numeric_limits<std::int64_t>::min() - y;
  return x > y ? x - y : y - x;
}

std::int64_t Ulps(float a, float b) {
  std::int32_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  if (x < 0) x = std::numeric_limits<std::int32_t>::min() - x;
  if (y < 0) y = std::numeric_limits<std::int32_t>::min() - y;
  return x > y ? std::int64_t{x} - y : std::int64_t{y} - x;
}

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

TEST(PortableMathTest, SineCosineAndExp2AgreeWithTheMathsLibraryWithinTwoUlps) {
  // A sweep over the ranges the game uses (radians of rotations and particle angles, the eased
  // fractions) and well beyond, both signs, with the quadrant edges among them.
  for (int i = -20000; i <= 20000; ++i) {
    const double x = i * 0.0137 + (i % 7) * 1e-9;
    SCOPED_TRACE(x);
    ASSERT_LE(Ulps(Sin(x), std::sin(x)), 2);
    ASSERT_LE(Ulps(Cos(x), std::cos(x)), 2);
    const float xf = static_cast<float>(x);
    ASSERT_LE(Ulps(Sin(xf), std::sin(xf)), 1);
    ASSERT_LE(Ulps(Cos(xf), std::cos(xf)), 1);
  }
  for (double x : {1e-9, 0.5, 1.5707963267948966, 3.141592653589793, 1e3, 1e5, 7e5, -8e5})
    EXPECT_LE(Ulps(Sin(x), std::sin(x)), 2) << x;
  for (int i = -10700; i <= 10230; ++i) {
    const double x = i * 0.1 + 0.003;
    SCOPED_TRACE(x);
    ASSERT_LE(Ulps(Exp2(x), std::exp2(x)), 2);
    if (x > -120.0 && x < 120.0) {
      ASSERT_LE(Ulps(Exp2(static_cast<float>(x)), std::exp2(static_cast<float>(x))), 1);
    }
  }
}

TEST(PortableMathTest, EdgesAreExact) {
  EXPECT_EQ(Bits(Sin(0.0)), Bits(0.0));
  EXPECT_EQ(Bits(Sin(-0.0)), Bits(-0.0));
  EXPECT_EQ(Cos(0.0), 1.0);
  EXPECT_EQ(Sin(1e-30), 1e-30);
  EXPECT_EQ(Exp2(0.0), 1.0);
  EXPECT_EQ(Exp2(10.0), 1024.0);
  EXPECT_EQ(Exp2(-10.0), 1.0 / 1024.0);
  EXPECT_EQ(Exp2(-1074.0), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(Exp2(2000.0), HUGE_VAL);
  EXPECT_EQ(Exp2(-2000.0), 0.0);
  EXPECT_TRUE(std::isnan(Sin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Cos(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(Exp2(std::numeric_limits<double>::quiet_NaN())));
}

// The bits this code gives. Every build on every machine must give these same bits: a build that
// does not (a fused multiply-add, fast-math, x87 arithmetic) fails here before a replay drifts.
TEST(PortableMathTest, GivesTheSameBitsOnEveryBuild) {
  struct Case {
    double x;
    std::uint64_t sin, cos;
  };
  const Case cases[] = {
      {0.5, 0x3fdeaee8744b05f0, 0x3fec1528065b7d50},   {1.0, 0x3feaed548f090cee, 0x3fe14a280fb5068c},
      {2.0, 0x3fed18f6ead1b446, 0xbfdaa22657537205},   {-3.0, 0xbfc210386db6d55b, 0xbfefae04be85e5d2},
      {100.0, 0xbfe03425b78c4db8, 0x3feb981dbf665fdf}, {1e5, 0x3fa24daa9c527e96, 0xbfeffac3841b3da7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(Sin(c.x)), c.sin) << c.x;
    EXPECT_EQ(Bits(Cos(c.x)), c.cos) << c.x;
  }
  EXPECT_EQ(Bits(Exp2(0.5)), 0x3ff6a09e667f3bccu);
  EXPECT_EQ(Bits(Exp2(-0.3)), 0x3fe9fdf8bcce533eu);
  EXPECT_EQ(Bits(Exp2(-9.75)), 0x3f5306fe0a31b715u);
  EXPECT_EQ(Bits(Sin(0.5f)), 0x3ef57744u);
  EXPECT_EQ(Bits(Cos(1.5707964f)), 0xb33bbd2eu);
  EXPECT_EQ(Bits(Cos(3.0f)), 0xbf7d7026u);
}

}  // namespace
}  // namespace platform
