// Judging delivered dishes, and the press that sends the waitress to a table, through the real
// game scene with pointer input as a player gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "tests/orders/order_scene_fixture.h"

namespace eatery::test {
namespace {

// Plays orders from seating to judgement and compares what the game shows and counts with tables
// of expected results. SeatWave brings a wave to its tables, StartGuessing opens the guessing
// phase, and the dishes then reach the order through Deliver, or through CheckOrder directly where
// the order's own refusal is tested. Score, lives, plates and slots are read from the live scene
// afterwards. The press test works one step earlier: PressThrough feeds pointer input, and the
// test listens for the order that the release picks.
class OrderCheckTest : public OrderSceneFixture {
 protected:
  // The plates on a table, by their local positions.
  std::vector<platform::Vec3> Plates(int table) {
    std::vector<platform::Vec3> at;
    for (platform::SceneObject* child : Table(table).Object().Children())
      if (child->Name == "ServedFood" && !child->IsDestroyed()) at.push_back(child->LocalPosition);
    return at;
  }
  // A green mark over the slot, as the judgement puts it.
  static bool Marked(const OrderBehavior& order, int slot) {
    for (platform::SceneObject* child : SlotOf(order, slot).Object().Children()) {
      const auto* mark = child->GetComponent<platform::SpriteRenderer>();
      if (mark && mark->Sprite == order.CorrectPlaceholder && mark->SortingOrder == 27 &&
          mark->Color == platform::Color{0, 1, 0, 1} && Near(child->LocalPosition, {0, 1.27f, 0}))
        return true;
    }
    return false;
  }
  // Presses at the first world point, moves through the others a few frames each, releases at
  // the last.
  void PressThrough(const std::vector<platform::Vec3>& points) {
    // The list must not be empty, since the press is taken from its front. Two equal points still
    // give eight moves, all on one spot.
    platform::Vec2 at = ScreenOf(points.front());
    Input().FeedPointerDown(at.x, at.y);
    Frames(1);
    for (std::size_t p = 1; p < points.size(); ++p) {
      const platform::Vec2 to = ScreenOf(points[p]);
      // Eight moves, a frame apart, let the pointer be seen along the way: going from x 100 to 180
      // it stops at 110, 120 and so on up to 180, so the end of each stretch is reached exactly.
      for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        Input().FeedPointerMove(at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t);
        Frames(1);
      }
      at = to;
    }
    Input().FeedPointerUp(at.x, at.y);
    Frames(2);
  }
  platform::Vec3 AreaCentre(int table) {
    const auto* area = Table(table).Object().GetComponent<platform::BoxCollider>();
    return Table(table).Object().WorldPosition() + platform::Vec3{area->Offset.x, area->Offset.y, 0};
  }
};

TEST_F(OrderCheckTest, DeliveriesAreJudgedByWhatTheOrderStillLacks) {
  enum Dish { A, B, C, Other };
  struct Case {
    const char* what;
    std::vector<Dish> deliveries;
    bool takeAway;
    int scoreChange;
    int lives;
    std::vector<int> platePositions;  // dish positions of the plates put on the table, in order
    std::vector<Dish> slots;          // what the first slots show after the last delivery
    bool served;
  };
  // A correct dish is worth 10, a wrong one costs 5 and a life, so B, B, A gives 10 - 5 + 10 = 15
  // and leaves 2 of 3 lives. A wrong dish also uses up a plate position: there A lands on position
  // 2, while the slots close up to B, A. After four wrong dishes the fifth delivery would be
  // position 4 but is held at 3, and the lives stop at 0.
  const Case cases[] = {
      {"C, A, B", {C, A, B}, false, 30, 3, {0, 1, 2}, {C, A, B}, true},
      {"B twice, then A", {B, B, A}, false, 15, 2, {0, 2}, {B, A}, false},
      {"wrong, then correct", {Other, A}, false, 5, 2, {1}, {A}, false},
      {"four wrong, then correct: the last position", {Other, Other, Other, Other, A}, false, -10, 0, {3}, {A}, false},
      {"take-away", {C, A, B}, true, 30, 3, {}, {C, A, B}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatWave({3}, {1});
    OrderBehavior& order = *Bubble(1);
    CustomerBehavior& customer = *Customer(1);
    customer.IsTakeAway = c.takeAway;
    StartGuessing();
    // Starting at 20 leaves room for the case that loses most: four wrong dishes bring the score
    // to 0 and the correct one to 10.
    Game().CurrentScore = 20;
    const std::vector<int> ids = Dishes(order);
    // The wrong dish is the lowest id missing from the order, for instance 0 for an order of 10,
    // 11 and 30. It must be in the catalogue, or PutOnTray fails.
    int other = 0;
    while (std::find(ids.begin(), ids.end(), other) != ids.end()) ++other;
    // A, B and C are indexes into the drawn ids, so the second B is wrong only while the order's
    // dishes differ from each other.
    auto idOf = [&](Dish d) { return d == Other ? other : ids[static_cast<std::size_t>(d)]; };
    int finished = 0;
    auto onFinished = OrderBehavior::OnOrderFinished.In(World()).Connect([&](OrderBehavior& o) {
      EXPECT_EQ(&o, &order);
      ++finished;
    });

    for (Dish d : c.deliveries) {
      Deliver(order, idOf(d));
      EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
    }
    EXPECT_EQ(finished, static_cast<int>(c.deliveries.size()));
    // Wrong dishes count too, so this is 5 for the case with four of them, which also shows the
    // order still taking dishes after the last life is gone.
    EXPECT_EQ(order.OrderDelivered, static_cast<int>(c.deliveries.size()));
    EXPECT_EQ(Game().CurrentScore, 20 + c.scoreChange);
    EXPECT_EQ(Game().CurrentLife, c.lives);
    std::vector<platform::Vec3> expectedPlates;
    for (int p : c.platePositions) expectedPlates.push_back(Table(1).FoodPlaceholderPosition[static_cast<std::size_t>(p)]);
    const std::vector<platform::Vec3> plates = Plates(1);
    ASSERT_EQ(plates.size(), expectedPlates.size());
    for (std::size_t i = 0; i < plates.size(); ++i) EXPECT_TRUE(Near(plates[i], expectedPlates[i])) << i;
    for (std::size_t slot = 0; slot < c.slots.size(); ++slot) {
      const int s = static_cast<int>(slot);
      EXPECT_EQ(SlotOf(order, s).Sprite, Orders().GetFoodSprite(idOf(c.slots[slot]))) << "slot " << slot;
      EXPECT_FLOAT_EQ(SlotScale(order, s), 0.7f);
      EXPECT_TRUE(Marked(order, s)) << "slot " << slot;
    }
    // The last life lost ends the game, which stops every timer.
    EXPECT_EQ(order.IsTimerRunning(), !c.served && c.lives > 0);
    EXPECT_EQ(order.IsClosing(), c.served);
    Frames(2);
    if (c.served)
      EXPECT_EQ(customer.CustomerAnimator->CurrentState(), c.takeAway ? "happy" : "eat");
    else  // every unserved case here had a wrong dish, which the customer answers
      EXPECT_EQ(customer.CustomerAnimator->CurrentState(), c.lives < 3 ? "angry" : "sit");
  }
}

TEST_F(OrderCheckTest, AWrongDishShowsInTheNextFreeSlotUntilACorrectOneReplacesIt) {
  SeatWave({2}, {1});
  OrderBehavior& order = *Bubble(1);
  StartGuessing();
  const std::vector<int> ids = Dishes(order);
  Deliver(order, ids[0]);
  Deliver(order, ids[0]);
  EXPECT_EQ(SlotOf(order, 1).Sprite, order.WrongPlaceholder);
  EXPECT_FLOAT_EQ(SlotScale(order, 1), 1.5f);
  Deliver(order, ids[1]);
  EXPECT_EQ(SlotOf(order, 1).Sprite, Orders().GetFoodSprite(ids[1]));
  EXPECT_FLOAT_EQ(SlotScale(order, 1), 0.7f);
}

TEST_F(OrderCheckTest, ADeliveryWithNothingToJudgeChangesNothing) {
  struct Case {
    const char* what;
    // A negative value leaves the tray empty; 0 is not a food id here but stands for the order's
    // own dish.
    int onTray;
    bool orderOver;  // served in full first / failed by time first
    bool failed;
  };
  const Case cases[] = {{"an empty tray", -1, false, false},
                        {"a complete order", 0, true, false},
                        {"an order that failed while the waitress walked", 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatWave({1}, {1});
    OrderBehavior& order = *Bubble(1);
    StartGuessing();
    const int dish = Dishes(order)[0];
    if (c.orderOver) Deliver(order, dish);
    if (c.failed) order.OrderFailed();
    // Taken after the order is completed or failed, because those steps may change score, lives
    // and plates themselves; the listener below is connected late for the same reason.
    const int score = Game().CurrentScore;
    const int lives = Game().CurrentLife;
    const int delivered = order.OrderDelivered;
    const std::size_t plates = Table(1).Object().Children().size();
    int finished = 0;
    auto onFinished = OrderBehavior::OnOrderFinished.In(World()).Connect([&](OrderBehavior&) { ++finished; });
    const int onTray = c.onTray < 0 ? -1 : dish;
    if (onTray >= 0) PutOnTray(onTray);
    EXPECT_EQ(order.TakesDishes(), !c.orderOver && !c.failed) << "the waitress hands over only to an open order";
    // Called without the TakesDishes check that Deliver makes, and with Dish instead of Take, so
    // CheckOrder itself has to leave the order and the tray alone.
    order.CheckOrder(FoodTray().Dish());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Orders().CurrentDeliveryFoodId(), onTray) << "the tray keeps its dish";
    EXPECT_EQ(Game().CurrentScore, score);
    EXPECT_EQ(Game().CurrentLife, lives);
    EXPECT_EQ(order.OrderDelivered, delivered);
    EXPECT_EQ(Table(1).Object().Children().size(), plates);
  }
}

TEST_F(OrderCheckTest, APressThatCrossesTheTableSendsTheDishThereOnRelease) {
  SeatWave({1, 1}, {1, 2});
  StartGuessing();
  // A plate already lies on Table-1: the ray must still find the table under it.
  Table(1).PutFood(0, Dishes(*Bubble(1))[0]);
  Frames(1);
  const platform::Vec3 plate = Table(1).Object().TransformPoint(Table(1).FoodPlaceholderPosition[0]);
  std::vector<OrderBehavior*> delivered;
  auto onDelivered = OrderBehavior::OnOrderDelivered.In(World()).Connect([&](OrderBehavior& o) { delivered.push_back(&o); });
  const platform::Vec3 floor{0.0f, -1.0f, 0.0f};
  struct Case {
    const char* what;
    std::vector<platform::Vec3> path;
    std::vector<OrderBehavior*> expected;
  };
  // No dish is put on the tray here: the event follows from the press alone. The first path ends
  // on the floor, so the table crossed on the way has to be remembered until the release.
  const Case cases[] = {
      {"across Table-1, released on the floor", {floor, AreaCentre(1), floor + platform::Vec3{1, 0, 0}}, {Bubble(1)}},
      {"released on Table-2", {floor, AreaCentre(2)}, {Bubble(2)}},
      {"pressed and released on the plate", {plate, plate}, {Bubble(1)}},
      {"never touching a table", {floor, floor + platform::Vec3{-2, -3, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    delivered.clear();
    PressThrough(c.path);
    EXPECT_EQ(delivered, c.expected);
    Frames(3);
    EXPECT_EQ(delivered, c.expected) << "raised once, on the release";
  }
}

}  // namespace
}  // namespace eatery::test
