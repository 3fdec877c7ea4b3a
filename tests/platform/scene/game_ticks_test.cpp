#include "platform/scene/game_ticks.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(GameTicksTest, SecondsRoundToTheNearestTickAndTheUnreachableNeverComes) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    double seconds;
    GameTicks ticks;
  };
  const Case cases[] = {
      {0.0, 0},
      {static_cast<float>(1.0 / 60.0), 1000},  // the frame as the clock's float holds it
      {0.02f, 1200},                           // the physics step, likewise
      {2.5, 150000},
      {-0.5, -30000},
      {1.0 / 120000.0, 1},   // half a tick goes up
      {-1.0 / 120000.0, -1},  // and down
      {kInfinity, kNeverTicks},
      {std::numeric_limits<double>::quiet_NaN(), kNeverTicks},
      {1e300, kNeverTicks},
      {-kInfinity, static_cast<GameTicks>(-4.5e18)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToTicks(c.seconds), c.ticks) << c.seconds;
  EXPECT_EQ(TicksToSeconds(90000), 1.5);
}

}  // namespace
}  // namespace platform
