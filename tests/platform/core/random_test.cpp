/*
 * Checks the bounds of the integer, float and fraction draws, and that a seed fixes the sequence.
 * The range tests draw many times and look at the extremes or the set of values seen, while the
 * seed tests compare exact results. Every draw advances its generator, so in the exact test the
 * order of calls is part of what is checked.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheirMaximumAndReachEveryOtherValue) {
  Random random(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(random.Range(5, 5), 5);  // empty range
  EXPECT_EQ(random.Range(5, 2), 5);
  // The widest span an int allows: maximum minus minimum is 4294967295, which does not fit in an
  // int, so the width has to be worked out in a larger or unsigned type. The minimum is written as
  // a subtraction because 2147483648 is no int literal.
  const int wide = random.Range(-2147483647 - 1, 2147483647);
  EXPECT_LT(wide, 2147483647);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random random(7);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float v = random.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // With even draws, about 20 of the 200000 fall within 1e-4 of each end, so missing an end
  // altogether would point to a skewed mapping.
  EXPECT_LT(lowest, 1e-4f);
  EXPECT_GT(highest, 1.0f - 1e-4f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random a(99), b(99), c(100);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 50; ++i) {
    da.push_back(a.Range(0, 1000));
    db.push_back(b.Range(0, 1000));
    dc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
}

// The generator's sequence is fixed by the C++ standard and the mapping to ranges is our own, so
// these are the draws with every standard library (the standard's distributions give others).
TEST(RandomTest, TheDrawsOfASeedAreTheSameWithEveryStandardLibrary) {
  // One generator serves all the draws below; adding, removing or reordering a call shifts every
  // later value.
  Random random(2024);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(random.Range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{974, 969, 181, 714, 12}));
  EXPECT_EQ(random.Range(-1.0f, 1.0f), -0x1.f7476cp-1f);
  EXPECT_EQ(random.Range(-1.0f, 1.0f), 0x1.7d263cp-1f);
  EXPECT_EQ(random.Range(-1.0f, 1.0f), 0x1.d6fc08p-2f);
  EXPECT_EQ(random.Fraction(), 0x1.de2305747b9f4p-3);
  EXPECT_EQ(random.Fraction(), 0x1.1186a73bafed6p-1);
}

TEST(RandomTest, FractionsLieInZeroToOneAndSpreadOverIt) {
  Random random(3);
  double lowest = 1.0, highest = 0.0, sum = 0.0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const double f = random.Fraction();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
    sum += f;
  }
  EXPECT_LT(lowest, 1e-3);
  EXPECT_GT(highest, 1.0 - 1e-3);
  // The mean of 100000 even draws strays by about 0.0009, so 0.01 leaves wide room for chance but
  // still catches a lopsided spread.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace platform
