// Drawing by height in the adventure scene: whatever stands lower on the screen is drawn in
// front, as the player walks past things, with the ground below and effects above it all.
#include "sample/sort_by_height.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "tests/sample/adventure_fixture.h"

namespace sample::test {
namespace {

class SortByHeightTest : public AdventureFixture {
 protected:
  int Order(const std::string& path) { return Object(path).GetComponent<platform::SpriteRenderer>()->SortingOrder; }
};

TEST_F(SortByHeightTest, WalkingDownPastATreeBringsHerFromBehindItToInFront) {
  Launch();
  // Beside the trunk (its collider is 0.5 wide), a unit above its foot: behind it.
  const platform::Vec3 tree = Position("Tree-2");
  PlaceZude(tree.x + 0.6f, tree.y + 1.0f);
  Frames(2);
  EXPECT_LT(Order("Zude"), Order("Tree-2"));
  Hold({"S"}, 0.5);  // two units down at 4 a second
  ASSERT_LT(Position("Zude").y, tree.y);
  EXPECT_GT(Order("Zude"), Order("Tree-2"));
  // And back up behind it.
  Hold({"W"}, 0.5);
  ASSERT_GT(Position("Zude").y, tree.y);
  EXPECT_LT(Order("Zude"), Order("Tree-2"));
}

TEST_F(SortByHeightTest, StandingThingsSortByTheirFootBetweenTheGroundAndTheEffects) {
  Launch();
  Frames(1);
  // Crate-2 stands a crate lower than Crate-0; the gardener (2.2, 2.2) stands above Zude (0, -1.5).
  EXPECT_GT(Order("Crate-2"), Order("Crate-0"));
  EXPECT_GT(Order("Zude"), Order("Gardener"));
  // A centred crate stands at its bottom edge: Zude with her feet just above it is behind it.
  const platform::Vec3 crate = Position("Crate-3");
  PlaceZude(crate.x + 1.0f, crate.y - 0.3f);
  Frames(1);
  EXPECT_LT(Order("Zude"), Order("Crate-3"));
  for (const std::string path : {"Zude", "Gardener", "Tree-0", "Crate-1", "RobotX", "WallTop/Hedge-0-0", "WallBottom/Hedge-0-0"}) {
    EXPECT_GT(Order(path), Order("Ground")) << path;
    EXPECT_GT(Order(path), Order("Thorns")) << path;
    EXPECT_LT(Order(path), Order("Gardener/Bubble")) << path;
    EXPECT_LT(Order(path), Object("RobotX/Smoke").GetComponent<platform::ParticleEffect>()->SortingOrder) << path;
  }
}

TEST(SortByHeightOrderTest, AUnitUpIsAHundredStepsBackAndTheFootOffsetMovesThePoint) {
  SortByHeight sort;
  EXPECT_EQ(sort.OrderAt(0.0f), 0);
  EXPECT_EQ(sort.OrderAt(1.5f), -150);
  EXPECT_EQ(sort.OrderAt(-7.994f), 799);
  sort.FootOffset = -0.5f;
  EXPECT_EQ(sort.OrderAt(0.0f), 50);
}

}  // namespace
}  // namespace sample::test
