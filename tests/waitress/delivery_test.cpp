// Delivery through the real game scene: her walk, its timings, the sides of the room, the
// requests she drops and the walk back a new delivery takes over.
#include <gtest/gtest.h>

#include <string>

#include "tests/waitress/waitress_scene_fixture.h"

namespace eatery::test {
namespace {

using Vec3 = platform::Vec3;

// Each test puts a dish on the tray, announces a table and steps frames until the waitress reaches
// a state, then compares the time taken, her position and the order's counters. A delivery runs as
// a fast walk to the serving point, judging on arrival, a one-second pause in which she still
// counts as delivering, and a slower walk back to a resting point. The dish must be on the tray
// before the announcement, since a request made with empty hands is dropped. Times are checked to
// within one and a half frames at 60 frames a second.
class DeliveryTest : public WaitressSceneFixture {
 protected:
  // Four one-dish customers on the four tables, guessing, the waitress at rest where she stands.
  void SetUp() override {
    WaitressSceneFixture::SetUp();
    SeatWave({1, 1, 1, 1}, {1, 2, 3, 4});
    StartGuessing();
    Frames(2);
  }
  // The bubble must exist and still have a dish outstanding, because neither the pointer nor the
  // list is checked. Read it before the dish is judged.
  int FirstDish(int table) { return Dishes(*Bubble(table)).front(); }
};

TEST_F(DeliveryTest, SixUnitsTakeAFifthOfASecondAndTheWalkBackSixTimesLongerAfterAPause) {
  // Table-2 (upper row, seat facing Left) is served from CleanRightTableUp.
  WaitressBehavior& w = Waitress();
  const Vec3 start = Her().WorldPosition();
  w.CleanRightTableUp = start + Vec3{6, 0, 0};
  // The resting point is the bottom point moved 3.2 towards the middle, so the 3.2 added here
  // cancels out and she rests at start + (6, -6). Both legs are then 6 units: 0.2 s out at 30
  // units a second, 1.2 s back at 5.
  w.CleanRightTableBottom = start + Vec3{6 + 3.2f, -6, 0};  // resting point 6 below the serving point
  PutOnTray(FirstDish(2));
  Announce(2);
  EXPECT_EQ(HerPhase(), WaitressPhase::Delivery);
  EXPECT_TRUE(w.IsDelivering);
  OrderBehavior* order = Bubble(2);
  const double arrival = SecondsUntil([&] { return order->OrderDelivered > 0; });
  EXPECT_NEAR(arrival, 0.2, 1.5 / 60);
  EXPECT_TRUE(Near(Her().WorldPosition(), w.CleanRightTableUp));
  EXPECT_EQ(HerPhase(), WaitressPhase::Ready) << "the counter reopens on arrival";
  EXPECT_TRUE(w.IsDelivering) << "busy through the pause";
  EXPECT_EQ(order->CorrectOrder, 1);
  EXPECT_EQ(DishesOnTray(), 0);
  const double pause = SecondsUntil([&] { return !w.IsDelivering; });
  EXPECT_NEAR(pause, 1.0, 1.5 / 60);
  const double back = SecondsUntil([&] { return Near(Her().WorldPosition(), start + Vec3{6, -6, 0}); });
  EXPECT_NEAR(back, 1.2, 1.5 / 60);
  Frames(2);
  EXPECT_EQ(State(), "idle");
  EXPECT_TRUE(w.IsMirrored()) << "back from the right side, mirrored";
}

TEST_F(DeliveryTest, EachSideIsServedFromItsPointFacingItsWayWithTheDishOnThatSide) {
  struct Case {
    int table;
    // Pointers to members let the table name a point that is read from the waitress only when its
    // case runs.
    Vec3 WaitressBehavior::*servingPoint;
    bool mirroredThere;
    Vec3 rest;  // offset from the side's bottom point
    Vec3 WaitressBehavior::*bottom;
  };
  const Case cases[] = {
      {1, &WaitressBehavior::CleanLeftTableUp, true, {3.2f, 0, 0}, &WaitressBehavior::CleanLeftTableBottom},
      {2, &WaitressBehavior::CleanRightTableUp, false, {-3.2f, 0, 0}, &WaitressBehavior::CleanRightTableBottom},
      {3, &WaitressBehavior::CleanLeftTableBottom, true, {3.2f, 0, 0}, &WaitressBehavior::CleanLeftTableBottom},
      {4, &WaitressBehavior::CleanRightTableBottom, false, {-3.2f, 0, 0}, &WaitressBehavior::CleanRightTableBottom},
  };
  WaitressBehavior& w = Waitress();
  for (const Case& c : cases) {
    SCOPED_TRACE("Table-" + std::to_string(c.table));
    PutOnTray(FirstDish(c.table));
    Announce(c.table);
    Frames(3);
    EXPECT_EQ(w.IsMirrored(), c.mirroredThere);
    EXPECT_FLOAT_EQ(Tray().LocalPosition.x, c.mirroredThere ? -1.49f : 1.49f);
    // These orders have one dish, so a correct delivery completes them and the bubble may already
    // be gone; a null bubble therefore counts as served.
    ASSERT_GT(SecondsUntil([&] { return Bubble(c.table) == nullptr || Bubble(c.table)->CorrectOrder == 1; }), 0.0);
    EXPECT_TRUE(Near(Her().WorldPosition(), w.*c.servingPoint));
    const Vec3 rest = w.*c.bottom + c.rest;
    // Waiting for the idle state as well as the position makes the next table start from a
    // finished walk.
    ASSERT_GT(SecondsUntil([&] { return Near(Her().WorldPosition(), rest) && State() == "idle"; }), 0.0);
    EXPECT_EQ(w.IsMirrored(), !c.mirroredThere) << "she faces the middle on the way back";
    EXPECT_FLOAT_EQ(Tray().LocalPosition.x, c.mirroredThere ? 1.49f : -1.49f);
  }
}

TEST_F(DeliveryTest, RequestsSheCannotTakeAreDroppedWithNothingQueued) {
  struct Case {
    const char* what;
    bool dishOnTray;
    // Only the sign matters: 0 or more means a dish is put on the tray first, and the dish used is
    // Table-4's own, not this number.
    int recordedId;  // -1: the tray records none
    bool busy;       // a delivery already walks
  };
  const Case cases[] = {
      {"nothing in her hands", false, -1, false},
      {"the id of a dish a cleaning took", false, 0, false},
      {"while she walks to a table", true, 0, true},
  };
  WaitressBehavior& w = Waitress();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int dish = FirstDish(4);
    if (c.busy) {
      PutOnTray(FirstDish(1));
      Announce(1);
      Frames(2);
    }
    const Vec3 at = Her().WorldPosition();
    if (c.dishOnTray || c.recordedId >= 0) PutOnTray(dish);
    // In the second case this follows PutOnTray, so the tray is emptied after a dish was recorded.
    if (!c.dishOnTray) FoodTray().Clear();  // as a cleaning leaves it
    // This is Delivery in the busy case, so the check after the announcement shows that the walk
    // under way was not disturbed.
    const WaitressPhase before = HerPhase();
    Announce(4);
    EXPECT_EQ(HerPhase(), before);
    EXPECT_EQ(w.IsDelivering, c.busy);
    if (!c.busy) {
      EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1) << "an empty tray records no dish";
      Frames(5);
      EXPECT_TRUE(Near(Her().WorldPosition(), at)) << "she does not move";
    }
    EXPECT_EQ(Bubble(4)->OrderDelivered, 0) << "Table-4's order is not judged";
    // The bound is below zero because an idle waitress can meet the condition at once, giving a
    // time of 0 that a bound of 0.0 would reject.
    ASSERT_GT(SecondsUntil([&] { return !w.IsDelivering && HerPhase() == WaitressPhase::Ready; }), -0.5);
  }
}

TEST_F(DeliveryTest, APressDuringThePauseIsDroppedAndOneDuringTheWalkBackStartsFromWhereSheIs) {
  WaitressBehavior& w = Waitress();
  PutOnTray(FirstDish(1));
  Announce(1);
  ASSERT_GT(SecondsUntil([&] { return Bubble(1)->CorrectOrder == 1; }), 0.0);
  // A dish taken at the counter right after arrival rides with her.
  PutOnTray(FirstDish(4));
  // Half a second falls inside the one-second pause, so the announcement that follows meets a
  // waitress who is still busy.
  Seconds(0.5);
  Announce(4);
  EXPECT_TRUE(w.IsDelivering);
  EXPECT_EQ(HerPhase(), WaitressPhase::Ready) << "dropped during the pause";
  ASSERT_GT(SecondsUntil([&] { return !w.IsDelivering; }), 0.0);
  Seconds(0.3);
  EXPECT_EQ(DishesOnTray(), 1) << "the dish rides on the walk back";
  // Taken before the announcement, because the expected time is the distance from this point, part
  // way back, divided by 30 units a second.
  const Vec3 from = Her().WorldPosition();
  Announce(4);
  EXPECT_EQ(HerPhase(), WaitressPhase::Delivery);
  const double walk = SecondsUntil([&] { return Bubble(4)->CorrectOrder == 1; });
  EXPECT_NEAR(walk, Vec3::Distance(from, w.CleanRightTableBottom) / 30.0, 1.5 / 60);
  EXPECT_EQ(State(), "idle");
}

TEST_F(DeliveryTest, OnTheServingPointTheDishIsJudgedInTheSameCall) {
  WaitressBehavior& w = Waitress();
  Her().SetWorldPosition(w.CleanLeftTableBottom);
  PutOnTray(FirstDish(3));
  Announce(3);
  // No frame runs between the announcement and these checks, so a walk of no length must judge the
  // dish and free her immediately, without the usual pause.
  EXPECT_EQ(Bubble(3)->CorrectOrder, 1);
  EXPECT_EQ(HerPhase(), WaitressPhase::Ready);
  EXPECT_FALSE(w.IsDelivering);
  EXPECT_TRUE(w.IsMirrored());
  Seconds(3);
  EXPECT_TRUE(Near(Her().WorldPosition(), w.CleanLeftTableBottom)) << "no walk back";
}

TEST_F(DeliveryTest, ADishForABubbleGoneWhileSheWalkedStaysOnHerTray) {
  PutOnTray(FirstDish(2));
  Announce(2);
  // One frame starts the walk but does not finish it, so the bubble disappears while she is on her
  // way.
  Frames(1);
  World().Destroy(Bubble(2)->Object());
  // Read after the bubble is destroyed, so the later comparison covers only what her arrival does.
  const int lives = Game().CurrentLife;
  const int score = Game().CurrentScore;
  ASSERT_GT(SecondsUntil([&] { return HerPhase() == WaitressPhase::Ready; }), 0.0);
  EXPECT_EQ(Game().CurrentLife, lives);
  EXPECT_EQ(Game().CurrentScore, score);
  EXPECT_EQ(DishesOnTray(), 1);
  EXPECT_GE(Orders().CurrentDeliveryFoodId(), 0);
}

}  // namespace
}  // namespace eatery::test
