/*
 * Feeds float rectangles of screen changes to a DirtyRegion and checks which whole-pixel
 * rectangles come back for redrawing. Each case starts a fresh 400 by 400 region, adds its changes
 * in order, then reads the result through IsEmpty, IsWhole and Rects. The first test holds the
 * cases that stay partial, the second those where the region gives up on details and covers the
 * screen.
 */
#include "platform/render/dirty_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(DirtyRegionTest, ChangesAreGrownClippedAndMergedWhereTheyOverlap) {
  constexpr int m = DirtyRegion::MarginPixels;
  struct Case {
    const char* what;
    std::vector<SDL_FRect> changes;
    std::vector<SDL_Rect> expected;
  };
  // In the first case the right edge is 10.5 + 30 = 40.5, rounded up to 41, and the left edge is
  // rounded down to 10: a width of 31 before the margin is added on both sides.
  const Case cases[] = {
      {"one change, grown to whole pixels and the margin", {{10.5f, 20.25f, 30.0f, 10.0f}},
       {{10 - m, 20 - m, 31 + 2 * m, 11 + 2 * m}}},
      {"clipped at the screen's edges", {{-50.0f, 380.0f, 100.0f, 100.0f}}, {{0, 380 - m, 50 + m, 20 + m}}},
      {"off screen: nothing to draw", {{-500.0f, 10.0f, 100.0f, 10.0f}, {10.0f, 900.0f, 5.0f, 5.0f}}, {}},
      {"apart: two rectangles", {{10, 10, 10, 10}, {100, 100, 10, 10}},
       {{10 - m, 10 - m, 10 + 2 * m, 10 + 2 * m}, {100 - m, 100 - m, 10 + 2 * m, 10 + 2 * m}}},
      {"overlapping: one", {{10, 10, 20, 20}, {25, 25, 20, 20}}, {{10 - m, 10 - m, 35 + 2 * m, 35 + 2 * m}}},
      {"a third joining two apart ones", {{10, 10, 10, 10}, {50, 10, 10, 10}, {15, 12, 40, 2}},
       {{10 - m, 10 - m, 50 + 2 * m, 10 + 2 * m}}},
  };
  for (const Case& c : cases) {
    DirtyRegion region(400, 400);
    for (const SDL_FRect& change : c.changes) region.Add(change);
    EXPECT_FALSE(region.IsWhole()) << c.what;
    EXPECT_EQ(region.IsEmpty(), c.expected.empty()) << c.what;
    const std::vector<SDL_Rect> rects = region.Rects();
    // A wrong count must stop the test, as the loop below indexes both lists; it also fixes the
    // order of the rectangles.
    ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < rects.size(); ++i)
      EXPECT_TRUE(Same(rects[i], c.expected[i]))
          << c.what << ": got " << rects[i].x << "," << rects[i].y << " " << rects[i].w << "x" << rects[i].h;
  }
}

TEST(DirtyRegionTest, MostOfTheScreenManyRectanglesOrABadOneMakeItWhole) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<SDL_FRect> changes;
  };
  std::vector<SDL_FRect> scattered;
  // Counting up to and including MaxRects gives one rectangle too many. The gaps of 36 pixels keep
  // them from merging as long as the margin is under 18.
  for (int i = 0; i <= DirtyRegion::MaxRects; ++i) scattered.push_back({i * 40.0f, 0.0f, 4.0f, 4.0f});
  const Case cases[] = {
      {"most of the screen", {{0, 0, 400, 260}}},
      {"more rectangles than are worth drawing one by one", scattered},
      {"a position that is not a number", {{nan, 10, 10, 10}}},
      {"a picture flung far away", {{3e9f, 10, 10, 10}}},
  };
  for (const Case& c : cases) {
    DirtyRegion region(400, 400);
    for (const SDL_FRect& change : c.changes) region.Add(change);
    EXPECT_TRUE(region.IsWhole()) << c.what;
    // A whole region still answers with one rectangle, the full screen, not with an empty list.
    const std::vector<SDL_Rect> rects = region.Rects();
    ASSERT_EQ(rects.size(), 1u) << c.what;
    EXPECT_TRUE(Same(rects[0], {0, 0, 400, 400})) << c.what;
  }
}

}  // namespace
}  // namespace platform
