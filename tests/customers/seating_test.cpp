// Dragging customers from the queue onto the tables of the real game scene, with the pointer as a
// player moves it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/box_collider.h"
#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {
namespace {

// Plays the seating with a fed pointer: OpenQueue brings a wave to the Seating phase, HoldThrough
// drags a customer and keeps the pointer down, and Release lets go, so a test can look at the
// customer both in mid-drag and after the drop. Touching a table links it and shows the sitting
// pose, but CanBeSeated also needs the table to be free, and the release acts on that. Seating the
// wave's last customer moves the game to Memorize. Where the middle of a drag does not matter,
// Seat does it in one go.
class SeatingTest : public CustomerSceneFixture {
 protected:
  // A wave of `customers`, entered and open for seating.
  void OpenQueue(int customers) {
    Launch();
    // Has to stand between the two calls: the wave table exists once the scene is launched, and
    // StartGame draws the first wave from it.
    SetWaves({customers});
    StartGame();
    ASSERT_TRUE(WaitForQueue());
    ASSERT_EQ(Phase(), GameManager::GamePhase::Seating);
  }
  // Presses the customer and moves the pointer through the world points, a few frames each,
  // leaving the pointer held on the last one.
  void HoldThrough(int customer, const std::vector<platform::Vec3>& points) {
    platform::Vec2 at = CentreOf(CustomerPath(customer));
    Input().FeedPointerDown(at.x, at.y);
    // The press gets a frame of its own before the pointer moves away from the customer.
    Frames(1);
    for (const platform::Vec3& point : points) {
      const platform::Vec2 to = ScreenOf(point);
      // Moves a tenth of the way each frame, so the customer passes over what lies between instead
      // of jumping. From x 100 to x 300 that is 20 a frame, with exactly 300 at i = 10.
      for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        Input().FeedPointerMove(at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t);
        Frames(1);
      }
      // The next stretch starts where this one ended; the still frames let the contacts follow the
      // last move.
      at = to;
      Frames(3);
    }
  }
  void Release() {
    // Lets go at the pointer's present position, so the release itself adds no movement.
    const platform::Vec2 at = Input().PointerScreenPosition();
    Input().FeedPointerUp(at.x, at.y);
    Frames(2);
  }
  platform::Vec3 TableAt(int table) { return Table(table).Object().WorldPosition(); }
  // The marker counts when it is shown and hangs 3 units above the table's position.
  bool MarkerOver(int table) {
    platform::SceneObject* marker = Indicator();
    return marker && marker->ActiveInHierarchy() &&
           Near(marker->WorldPosition(), TableAt(table) + platform::Vec3{0, 3, 0}, 0.05f);
  }
};

TEST_F(SeatingTest, AQueuedCustomerCannotBePickedUpBeforeTheQueueOpens) {
  Launch();
  SetWaves({2});
  StartGame();
  // With two customers the first stands at its spot while the second has yet to enter, so the
  // queue is still closed. In a wave of one it would open in that very frame. The null check comes
  // first because the customer may not be there yet.
  ASSERT_TRUE(RunUntil([&] { return Customer(1) && Near(Customer(1)->Object().WorldPosition(), Queue().QueueSpot[0]); }));
  ASSERT_EQ(Phase(), GameManager::GamePhase::FirstRun);
  const platform::Vec3 before = Customer(1)->Object().WorldPosition();
  Drag(CustomerPath(1), TablePath(1));
  EXPECT_FALSE(Customer(1)->IsDragging);
  EXPECT_TRUE(Near(Customer(1)->Object().WorldPosition(), before));
  EXPECT_FALSE(Table(1).IsOccupied);
}

TEST_F(SeatingTest, ADraggedCustomerHangsBelowThePointerInFrontOfEverything) {
  OpenQueue(1);
  CustomerBehavior& c = *Customer(1);
  const platform::Vec3 floor{0, 0, 0};
  HoldThrough(1, {floor});
  EXPECT_TRUE(c.IsDragging);
  EXPECT_EQ(Queue().SelectedCustomer, &c);
  const platform::Vec3 pointer = Input().PointerWorldPosition();
  EXPECT_NEAR(c.Object().WorldPosition().x, pointer.x, 0.01f);
  EXPECT_NEAR(c.Object().WorldPosition().y, pointer.y - 1.0f, 0.01f);
  // Dishes on tables are drawn at order 21, so 25 and 24 put the customer and its shadow above
  // them, with the shadow behind the customer.
  EXPECT_EQ(c.CustomerRenderer->SortingOrder, 25);
  EXPECT_EQ(c.CustomerShadow->SortingOrder, 24);
  EXPECT_EQ(c.CustomerAnimator->CurrentState(), "idle");
  // HoldThrough has run 1 + 10 + 3 = 14 frames for its one point, and APressPopsTheCustomer finds
  // the pop finished after 12.
  EXPECT_NEAR(c.Object().LocalScale.x, 1.0f, 1e-4f) << "the pop is over";

  // Released over the empty floor: back to its queue spot, idle, order 0.
  Release();
  EXPECT_FALSE(c.IsDragging);
  EXPECT_EQ(Queue().SelectedCustomer, nullptr);
  EXPECT_TRUE(Near(c.Object().WorldPosition(), Queue().QueueSpot[0]));
  EXPECT_EQ(c.CustomerRenderer->SortingOrder, 0);
  EXPECT_EQ(c.CustomerAnimator->CurrentState(), "idle");
  // A drop that seats nobody leaves the customer free to be picked up again.
  EXPECT_TRUE(c.CanBeDragged);
}

TEST_F(SeatingTest, APressPopsTheCustomer) {
  OpenQueue(1);
  CustomerBehavior& c = *Customer(1);
  const platform::Vec2 at = CentreOf(CustomerPath(1));
  Input().FeedPointerDown(at.x, at.y);
  float largest = 0.0f;
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    // The peak is caught by looking at every frame; no frame need fall exactly on it, hence the
    // tolerance of 0.02.
    largest = std::max(largest, c.Object().LocalScale.x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.02f);
  EXPECT_NEAR(c.Object().LocalScale.x, 1.0f, 1e-4f);
  Input().FeedPointerUp(at.x, at.y);
  Frames(2);
}

TEST_F(SeatingTest, ACustomerSitsAtAFreeTableOnItsSeatSideFacingIt) {
  struct Case {
    int table;
    bool facingRight;
    float offsetSign;  // seat point x + sign x SeatOffset
  };
  // Table-1 seats its customer facing right (seat on its left), Table-2 facing left.
  for (const Case& c : {Case{1, true, -1.0f}, Case{2, false, +1.0f}}) {
    SCOPED_TRACE(c.table);
    OpenQueue(1);
    CustomerBehavior& customer = *Customer(1);
    HoldThrough(1, {TableAt(c.table)});
    EXPECT_TRUE(customer.CanBeSeated);
    EXPECT_EQ(customer.LinkedTable, &Table(c.table));
    EXPECT_EQ(customer.CustomerAnimator->CurrentState(), "sit");
    EXPECT_TRUE(MarkerOver(c.table));
    Release();

    const TableBehavior& table = Table(c.table);
    const platform::Vec3 seat = table.SeatPosition;
    // The customer sits SeatOffset to one side of the seat point. With a seat at x 2 and an offset
    // of 0.5, one facing right sits at 1.5 and one facing left at 2.5.
    EXPECT_TRUE(Near(customer.Object().WorldPosition(), {seat.x + c.offsetSign * customer.SeatOffset, seat.y, seat.z}));
    EXPECT_EQ(customer.IsFacingRight, c.facingRight);
    // The pictures face right as drawn, so a customer facing left is mirrored.
    EXPECT_EQ(customer.CustomerRenderer->FlipX, !c.facingRight);
    EXPECT_EQ(customer.CustomerRenderer->SortingOrder, 1);
    EXPECT_FALSE(customer.CanBeDragged);
    EXPECT_FALSE(customer.CanBeSeated);
    EXPECT_FALSE(customer.GetSibling<platform::BoxCollider>()->Enabled);
    EXPECT_EQ(customer.AssignedTable, &table);
    EXPECT_EQ(table.SeatedCustomer, &customer);
    EXPECT_TRUE(table.IsOccupied);
    EXPECT_FALSE(table.IsDoneEating);
    // The seated customer no longer touches the area: the marker goes.
    Frames(3);
    EXPECT_FALSE(Indicator()->ActiveInHierarchy());
    EXPECT_EQ(Phase(), GameManager::GamePhase::Memorize);
  }
}

TEST_F(SeatingTest, AnOccupiedTableShowsTheSeatedPoseButSendsTheCustomerBack) {
  OpenQueue(2);
  Seat({{1, 3}});
  ASSERT_TRUE(Table(3).IsOccupied);
  CustomerBehavior& second = *Customer(2);
  HoldThrough(2, {TableAt(3)});
  // The link and the pose follow the touch alone; the occupied table shows only in CanBeSeated and
  // the hidden marker.
  EXPECT_EQ(second.LinkedTable, &Table(3));
  EXPECT_EQ(second.CustomerAnimator->CurrentState(), "sit");
  EXPECT_FALSE(second.CanBeSeated);
  EXPECT_FALSE(Indicator()->ActiveInHierarchy());
  Release();
  EXPECT_TRUE(Near(second.Object().WorldPosition(), Queue().QueueSpot[1]));
  EXPECT_EQ(second.CustomerAnimator->CurrentState(), "idle");
  EXPECT_EQ(second.CustomerRenderer->SortingOrder, 0);
  EXPECT_EQ(Table(3).SeatedCustomer, Customer(1));
  // This is a count, not a customer: the refused drop must not raise it, or the wave would seem
  // fully seated with one customer still in the queue.
  EXPECT_EQ(Queue().SeatedCustomer, 1);
}

TEST_F(SeatingTest, SlidingFromOneTableToAnotherMovesTheLinkAndTheMarker) {
  OpenQueue(1);
  CustomerBehavior& c = *Customer(1);
  HoldThrough(1, {TableAt(1)});
  EXPECT_TRUE(MarkerOver(1));
  // Off the first table: the marker hides and the link goes.
  const platform::Vec2 between = ScreenOf({0, 3.2f, 0});
  for (int i = 0; i < 10; ++i) {
    Input().FeedPointerMove(between.x, between.y);
    Frames(1);
  }
  EXPECT_EQ(c.LinkedTable, nullptr);
  EXPECT_FALSE(c.CanBeSeated);
  EXPECT_FALSE(Indicator()->ActiveInHierarchy());
  const platform::Vec2 second = ScreenOf(TableAt(2));
  for (int i = 0; i < 10; ++i) {
    Input().FeedPointerMove(second.x, second.y);
    Frames(1);
  }
  EXPECT_EQ(c.LinkedTable, &Table(2));
  EXPECT_TRUE(MarkerOver(2));
  Release();
  EXPECT_EQ(Table(2).SeatedCustomer, &c);
  // Sliding over a table must not claim it; the release takes the one linked at that moment.
  EXPECT_FALSE(Table(1).IsOccupied);
}

TEST_F(SeatingTest, TheSeatingOrderNotThePlaceDecidesTheWavesTableList) {
  OpenQueue(3);
  // Customers 2, 3 and 1 are dropped in that order on tables 4, 1 and 2, so the list must read 4,
  // 1, 2, which matches neither the customer numbers nor the table numbers.
  Seat({{2, 4}, {3, 1}});
  EXPECT_EQ(Phase(), GameManager::GamePhase::Seating);
  EXPECT_TRUE(Queue().CustomerWaiting);
  Seat({{1, 2}});
  const auto& list = TableManager::Of(World())->TableList;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Get(), &Table(4));
  EXPECT_EQ(list[1].Get(), &Table(1));
  EXPECT_EQ(list[2].Get(), &Table(2));
  EXPECT_EQ(Phase(), GameManager::GamePhase::Memorize);
  EXPECT_EQ(Game().LastPhaseBeforePause, GameManager::GamePhase::Memorize);
  EXPECT_EQ(Game().CurrentServedCustomer, 3);
  EXPECT_FALSE(Queue().CustomerWaiting);
  // Cleared by the full seating, so the next wave's queue cannot open until the waitress is ready
  // again.
  EXPECT_FALSE(Queue().IsWaitressReady);
}

TEST_F(SeatingTest, ATapCleansOnlyATableWithDishesWhoseCustomerHasLeft) {
  OpenQueue(1);
  Seat({{1, 1}});
  std::vector<TableBehavior*> cleaned;
  auto heard = TableBehavior::OnTableCleaned.In(World()).Connect([&](TableBehavior& t) { cleaned.push_back(&t); });
  Tap(TablePath(1));  // its customer is still there
  Tap(TablePath(2));  // clean and empty
  EXPECT_TRUE(cleaned.empty());
  Table(1).IsCleaned = false;  // a dish was served (the waitress puts it there)
  Table(1).IsDoneEating = true;
  Tap(TablePath(1));
  // Exactly one entry shows both that the two earlier taps were ignored and that one tap reports
  // the table once.
  ASSERT_EQ(cleaned.size(), 1u);
  EXPECT_EQ(cleaned[0], &Table(1));
}

}  // namespace
}  // namespace eatery::test
