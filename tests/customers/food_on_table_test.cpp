// Dishes on tables through the real game scene: plates at their positions, emptied together and
// pulsing, the smell cloud 6 s later, and the cleaning that ends the wave only at its last table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/glitter_fx.h"
#include "customers/served_food.h"
#include "tests/orders/order_scene_fixture.h"

namespace eatery::test {
namespace {

// Seats customers through the order scene, then calls PutFood, EmptyPlate and CleanFood on the
// table itself, so each state is reached without playing out an order. The plates are looked up as
// ServedFood components below the table, and the smell cloud as a child of a plate. CleanFood does
// nothing until IsDoneEating is set, so the tests set that flag by hand before a cleaning that has
// to work.
class FoodOnTableTest : public OrderSceneFixture {
 protected:
  std::vector<ServedFood*> Plates(int table) {
    std::vector<ServedFood*> live;
    for (ServedFood* plate : Table(table).Object().GetComponentsInChildren<ServedFood>())
      if (!plate->Object().IsDestroyed()) live.push_back(plate);
    return live;
  }
  // A cloud that was never made and one already destroyed both count as no smell.
  bool HasSmell(const ServedFood& plate) {
    platform::SceneObject* cloud = plate.Object().Find("SmellyFX");
    return cloud && !cloud->IsDestroyed();
  }
};

TEST_F(FoodOnTableTest, ThreeDishesLieAtPositions0To2AndEmptyTogether) {
  SeatWave({3}, {1});
  TableBehavior& table = Table(1);
  const int dishes[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) table.PutFood(i, dishes[i]);
  EXPECT_FALSE(table.IsCleaned);
  // These pointers are read again after EmptyPlate, which relies on the plates changing their
  // sprites in place and not being replaced.
  const std::vector<ServedFood*> plates = Plates(1);
  ASSERT_EQ(plates.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(plates[i]->Object().LocalPosition, table.FoodPlaceholderPosition[i]);
    EXPECT_EQ(plates[i]->PlateRenderer->Sprite, Orders().GetFoodSprite(dishes[i]));
    EXPECT_EQ(plates[i]->PlateRenderer->SortingOrder, 21);
  }
  table.EmptyPlate();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(plates[i]->PlateRenderer->Sprite, Orders().GetEmptyFoodSprite(dishes[i]));
  // The pulse is sampled at its peak, 0.5 s in, and again at 1 s, when the scale is back to 1.
  Seconds(0.5);
  EXPECT_NEAR(plates[0]->Object().LocalScale.x, 1.15f, 0.01f) << "the empty plate pulses";
  Seconds(0.5);
  EXPECT_NEAR(plates[0]->Object().LocalScale.x, 1.0f, 0.01f);
}

TEST_F(FoodOnTableTest, ASmellCloudGrowsSixSecondsAfterEmptyingUnlessCleanedBefore) {
  struct Case {
    double cleanedAfter;
    bool smellSeen;
  };
  // The two times lie on either side of the 6 s delay, counted from EmptyPlate; the smell is
  // looked for just before the cleaning.
  for (const Case c : {Case{5.0, false}, Case{7.0, true}}) {
    SCOPED_TRACE("cleaned after " + std::to_string(c.cleanedAfter) + " s");
    SeatWave({1}, {2});
    TableBehavior& table = Table(2);
    table.PutFood(0, 10);
    table.EmptyPlate();
    Seconds(c.cleanedAfter);
    EXPECT_EQ(HasSmell(*Plates(2).front()), c.smellSeen);
    table.IsDoneEating = true;
    table.CleanFood();
    Frames(1);
    EXPECT_TRUE(Plates(2).empty());
    Seconds(2);
  }
}

TEST_F(FoodOnTableTest, CleaningShowsASparkleThatRemovesItselfAndWaitsForTheCustomerToLeave) {
  SeatWave({1}, {3});
  TableBehavior& table = Table(3);
  table.PutFood(0, 10);
  table.CleanFood();
  EXPECT_EQ(Plates(3).size(), 1u) << "the customer has not left";
  // Nothing but this flag changes between the two CleanFood calls, so it alone decides whether the
  // plate goes.
  table.IsDoneEating = true;
  table.CleanFood();
  Frames(1);
  EXPECT_TRUE(Plates(3).empty());
  EXPECT_TRUE(table.IsCleaned);
  EXPECT_FALSE(table.IsOccupied);
  EXPECT_NE(table.Object().Find("Chair"), nullptr) << "the furniture stays";
  auto sparkles = table.Object().GetComponentsInChildren<GlitterFX>();
  ASSERT_EQ(sparkles.size(), 1u);
  // The sparkle takes dish position 1 although the only dish lay at 0, so a table needs two
  // positions even for a single dish.
  EXPECT_EQ(sparkles.front()->Object().LocalPosition, table.FoodPlaceholderPosition[1]);
  Seconds(3);
  EXPECT_TRUE(table.Object().GetComponentsInChildren<GlitterFX>().empty()) << "its animation's end removed it";
}

TEST_F(FoodOnTableTest, OnlyTheLastDirtyTableOfTheWaveEndsIt) {
  struct Case {
    const char* what;
    bool otherDirty;
    bool otherOpen;  // its customer still seated
    bool waveEnds;
  };
  const Case cases[] = {
      {"another table still holds plates", true, false, false},
      {"another table's order is open", false, true, false},
      {"the last dirty table", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatWave({1, 1}, {1, 4});
    int waveEnds = 0;
    // Connected after the seating, so the count holds just the wave ends that the cleaning below
    // sets off.
    auto counting = GameManager::OnWaveReady.In(World()).Connect([&] { ++waveEnds; });
    TableBehavior& other = Table(4);
    if (c.otherDirty) {
      other.PutFood(0, 10);
      other.IsDoneEating = true;
    } else if (!c.otherOpen) {
      // Freed by hand and without a plate, table 4 no longer holds the wave open; in the
      // open-order case it stays occupied.
      other.IsOccupied = false;
    }
    Table(1).PutFood(0, 10);
    Table(1).IsDoneEating = true;
    Table(1).CleanFood();
    // No frame runs after CleanFood, so the event has to fire within that call.
    EXPECT_EQ(waveEnds, c.waveEnds ? 1 : 0);
  }
}

}  // namespace
}  // namespace eatery::test
