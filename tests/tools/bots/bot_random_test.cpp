// The bots' draws come from the platform's own mapping of a standard-fixed generator, so a bot
// plays the same game with every standard library (and in the browser build).
#include "tools/bots/bot.h"

#include <gtest/gtest.h>

#include <vector>

namespace eatery::bots {
namespace {

TEST(BotRandomTest, TheDrawsOfASeedAreTheSameWithEveryStandardLibrary) {
  BotRandom random(7);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(random.Int(1, 20));
  EXPECT_EQ(ints, (std::vector<int>{4, 3, 4, 4, 6}));
  EXPECT_EQ(random.Real(0.0, 1919.0), 0x1.58ca9bb0886f6p+9);
  EXPECT_EQ(random.Real(0.0, 1919.0), 0x1.171d9aeb1ee03p+10);
  EXPECT_EQ(random.Real(0.0, 1919.0), 0x1.83efa8aef7e47p+8);
  std::vector<bool> chances;
  for (int i = 0; i < 8; ++i) chances.push_back(random.Chance(0.4));
  EXPECT_EQ(chances, (std::vector<bool>{false, true, false, false, false, false, true, false}));
}

TEST(BotRandomTest, WholeNumbersCoverTheirRangeWithBothEnds) {
  BotRandom random(1);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 1000; ++i) {
    const int v = random.Int(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    ++seen[static_cast<std::size_t>(v + 2)];
  }
  for (int count : seen) EXPECT_GT(count, 100);
  EXPECT_EQ(random.Int(3, 3), 3);
  EXPECT_EQ(random.Int(5, 1), 5);  // an empty range gives its low end
}

}  // namespace
}  // namespace eatery::bots
