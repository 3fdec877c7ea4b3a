// One order bubble through the real game scene: the draws, the memorize and guessing phases,
// the timer and the hint, on the stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/random.h"
#include "platform/scene/template.h"
#include "tests/orders/order_scene_fixture.h"

namespace eatery::test {
namespace {

// Checks an order bubble in two ways: by drawing orders many times on a spare bubble and holding
// the results against the expected shares and rules, and by stepping the clock while seated
// customers wait. The drawing tests begin with GameWithMenu, which fills the menu and fixes the
// random seed. The timed ones seat a wave and start guessing, then read slots, timer, customer or
// game state around the moment a change is due.
class OrderBubbleTest : public OrderSceneFixture {
 protected:
  // A bubble of the large template over Table-1, for drawing orders again and again.
  OrderBehavior& DrawingBubble() {
    platform::SceneObject& copy = platform::Instantiate(World(), *Orders().OrderPrefab[1], {}, 0.0f);
    return *copy.GetComponent<OrderBehavior>();
  }
  int PoolOf(int foodId) {
    switch (Orders().GetFood(foodId)->FoodCategory) {
      case FoodType::Category::Rice: return OrderBehavior::kRicePool;
      case FoodType::Category::SideDish: return OrderBehavior::kSideDishPool;
      case FoodType::Category::Complementary: return OrderBehavior::kComplementaryPool;
      case FoodType::Category::Dessert: return OrderBehavior::kDessertPool;
      case FoodType::Category::Beverages: return OrderBehavior::kBeveragesPool;
    }
    return -1;
  }
  // Within four standard deviations of n draws at probability p.
  static void ExpectShare(int count, int n, double p) {
    // For 20000 draws at 0.70, sigma is the root of 4200, about 64.8, so a count may lie up to
    // about 260 from 14000. The added 1 leaves a small margin when p is 0 and sigma vanishes.
    const double sigma = std::sqrt(n * p * (1.0 - p));
    EXPECT_NEAR(count, n * p, 4.0 * sigma + 1.0) << "expected share " << p;
  }
  void GameWithMenu() {
    Launch();
    StartGame();
    StockAll();
    Orders().AvailableComplementaryList = Orders().GetFoodList(FoodType::Category::Complementary);
    // A fixed seed, set after the launch and the menu have done their own work, makes the sampled
    // counts the same on repeated runs.
    World().RandomSource().Seed(7);
  }
};

TEST_F(OrderBubbleTest, RandomOrderPicksPoolsInTheTableShares) {
  GameWithMenu();
  OrderBehavior& order = DrawingBubble();
  struct Case {
    bool withoutRice;
    double shares[4];  // rice, side dish, complementary, dessert
  };
  // Each row adds up to 1 without beverages, which is why their count is checked to be 0 after the
  // shares.
  const Case cases[] = {{false, {0.70, 0.15, 0.11, 0.04}}, {true, {0.0, 0.60, 0.25, 0.15}}};
  constexpr int kDraws = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withoutRice ? "without rice" : "with rice");
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[order.RandomOrder(c.withoutRice)];
    for (int pool = 0; pool < 4; ++pool) ExpectShare(counts[pool], kDraws, c.shares[pool]);
    EXPECT_EQ(counts[OrderBehavior::kBeveragesPool], 0);
  }
}

TEST_F(OrderBubbleTest, OrdersFollowThePoolRulesAndNeverRepeatADish) {
  GameWithMenu();
  OrderBehavior& order = DrawingBubble();
  constexpr int kOrders = 2000;
  int onePool[5] = {};
  for (int i = 0; i < kOrders; ++i) {
    order.SetOrder(1, Table(1));
    ASSERT_EQ(order.OrderList.size(), 1u);
    ++onePool[PoolOf(order.OrderList[0].first)];
  }
  // A single-dish order takes its pool evenly from all five, beverages included, unlike the shares
  // of RandomOrder: 2000 orders give about 400 per pool, within about 73.
  for (int pool = 0; pool < 5; ++pool) ExpectShare(onePool[pool], kOrders, 0.2);

  for (int dishes : {2, 3, 4}) {
    SCOPED_TRACE(std::to_string(dishes) + " dishes");
    for (int i = 0; i < kOrders / 4; ++i) {
      order.SetOrder(dishes, Table(1));
      const std::vector<int> ids = Dishes(order);
      ASSERT_EQ(ids.size(), static_cast<std::size_t>(dishes));
      // Larger orders close with their one beverage, so the other slots hold at most one rice dish
      // plus side dishes, complementary dishes and desserts.
      EXPECT_EQ(PoolOf(ids.back()), OrderBehavior::kBeveragesPool);
      EXPECT_LE(std::count_if(ids.begin(), ids.end(), [&](int id) { return PoolOf(id) == OrderBehavior::kRicePool; }), 1);
      EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [&](int id) { return PoolOf(id) == OrderBehavior::kBeveragesPool; }), 1);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    }
  }
}

TEST_F(OrderBubbleTest, ASmallMenuStillFillsEverySlotWithDistinctDishes) {
  GameWithMenu();
  // One side dish, one dessert, one complementary dish: repeats must be drawn again, and a pool
  // with nothing left drawn again, until the order is full.
  Stock({1, 2}, {10}, {20}, {30, 31});
  Orders().AvailableComplementaryList = {Orders().GetFood(40)};
  OrderBehavior& order = DrawingBubble();
  // Four dishes is the tight case: one beverage, then three from at most one rice dish and the
  // single side, dessert and complementary dishes.
  for (int dishes : {1, 2, 3, 4}) {
    SCOPED_TRACE(std::to_string(dishes) + " dishes");
    for (int i = 0; i < 200; ++i) {
      order.SetOrder(dishes, Table(1));
      const std::vector<int> ids = Dishes(order);
      ASSERT_EQ(ids.size(), static_cast<std::size_t>(dishes));
      EXPECT_EQ(order.OrderCount, dishes);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
      for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(SlotOf(order, slot).Visible, slot < dishes);
        if (slot < dishes) {
          EXPECT_EQ(SlotOf(order, slot).Sprite, Orders().GetFoodSprite(ids[static_cast<std::size_t>(slot)]));
        }
      }
    }
  }
}

TEST_F(OrderBubbleTest, PlaceholdersTheTimeBarAnAngryCustomerAndFailureAtTheEnd) {
  SeatWave({3}, {1});
  OrderBehavior& order = *Bubble(1);
  CustomerBehavior& customer = *Customer(1);
  const std::vector<int> ids = Dishes(order);
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(SlotOf(order, slot).Sprite, Orders().GetFoodSprite(ids[static_cast<std::size_t>(slot)])) << "memorize";
  EXPECT_FALSE(SlotOf(order, 3).Visible);
  EXPECT_GE(order.OrderTime, 45.0f);
  EXPECT_LE(order.OrderTime, 60.0f);
  // Overwrites the drawn 45 to 60 s so the moments below are exact: half the bar at 25 s, the
  // warning past 35 s, failure at 50 s.
  order.OrderTime = 50.0f;
  // Starting values that make the loss visible: failure takes 5 points, 20 to 15, and ends the one
  // active order.
  Game().CurrentScore = 20;
  Game().CurrentActiveOrder = 1;

  StartGuessing();
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(SlotOf(order, slot).Sprite, order.OnGamePlaceholders[static_cast<std::size_t>(slot)]);
    EXPECT_FLOAT_EQ(SlotScale(order, slot), 1.5f);
  }
  Seconds(25.0);
  EXPECT_NEAR(order.OrderTimer->LocalScale.x, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(order.OrderTimer->LocalScale.y, 1.0f);
  const platform::SpriteRenderer& bar = *order.OrderTimer->GetComponent<platform::SpriteRenderer>();
  Seconds(9.9);
  // 34.9 s of 50 is 69.8 %, just short of the warning; the next 0.2 s brings it to 70.2 %.
  EXPECT_NE(customer.CustomerAnimator->CurrentState(), "angry");
  EXPECT_NE(bar.Sprite, order.WarningTimerSprite);
  Seconds(0.2);
  EXPECT_EQ(customer.CustomerAnimator->CurrentState(), "angry") << "past 70 % of 50 s";
  EXPECT_EQ(bar.Sprite, order.WarningTimerSprite);
  Seconds(14.8);
  EXPECT_EQ(Game().CurrentLife, 3);
  ASSERT_TRUE(RunUntil([&] { return Game().CurrentLife == 2; }, 0.3));
  EXPECT_EQ(Game().CurrentScore, 15);
  EXPECT_EQ(Game().CurrentActiveOrder, 0);
  EXPECT_FALSE(Table(1).IsOccupied);
  EXPECT_FLOAT_EQ(order.OrderTimer->LocalScale.x, 0.0f);
  Frames(2);
  EXPECT_EQ(customer.CustomerAnimator->CurrentState(), "walk") << "walks out at once";
  // Read two frames after the failure, so the 1.15 s is counted from here until the bubble is
  // gone.
  const double failedAt = Time();
  ASSERT_TRUE(RunUntil([&] { return Bubble(1) == nullptr; }, 3.0));
  EXPECT_NEAR(Time() - failedAt, 1.15, 0.05);
}

TEST_F(OrderBubbleTest, TheTimerStopsOnGameOverAndFreezesWhilePaused) {
  SeatWave({1, 1}, {1, 2});
  Bubble(1)->OrderTime = 10.0f;
  Bubble(2)->OrderTime = 10.0f;
  StartGuessing();
  Seconds(2.0);
  World().Clock().TimeScale = 0.0f;  // the pause
  const float frozen = Bubble(1)->OrderTimer->LocalScale.x;
  // Longer than the 8 s left of 10, so a timer that ignored the pause would run out here.
  Seconds(20.0);
  EXPECT_FLOAT_EQ(Bubble(1)->OrderTimer->LocalScale.x, frozen);
  World().Clock().TimeScale = 1.0f;
  Game().EndGame();
  Seconds(20.0);
  for (int table : {1, 2}) {
    // 2 s were used before the game ended and 20 more have passed, so a timer still running would
    // have failed the order and cost a life.
    ASSERT_NE(Bubble(table), nullptr) << "never fails by time";
    EXPECT_FALSE(Bubble(table)->IsTimerRunning());
  }
  EXPECT_EQ(Game().CurrentLife, 3);
}

TEST_F(OrderBubbleTest, AHintShowsTheMissingDishesAfterTheServedOnes) {
  SeatWave({3}, {1});
  OrderBehavior& order = *Bubble(1);
  StartGuessing();
  const std::vector<int> ids = Dishes(order);
  // Serving the middle dish shows the reordering: it moves to slot 0, and the missing ids[0] and
  // ids[2] follow in slots 1 and 2 in their drawn order.
  Deliver(order, ids[1]);
  ASSERT_EQ(order.CorrectOrder, 1);
  Game().UseHint();
  EXPECT_EQ(Phase(), GameManager::GamePhase::Hint);
  EXPECT_TRUE(Logged("Show Hint 1"));
  EXPECT_EQ(SlotOf(order, 0).Sprite, Orders().GetFoodSprite(ids[1])) << "the served dish stays";
  EXPECT_FLOAT_EQ(SlotScale(order, 0), 0.7f);
  EXPECT_EQ(SlotOf(order, 1).Sprite, Orders().GetFoodSprite(ids[0]));
  EXPECT_EQ(SlotOf(order, 2).Sprite, Orders().GetFoodSprite(ids[2]));
  EXPECT_FLOAT_EQ(SlotScale(order, 1), 0.7f);
  EXPECT_FLOAT_EQ(SlotScale(order, 2), 0.7f);
  Seconds(1.2);
  EXPECT_EQ(SlotOf(order, 1).Sprite, Orders().GetFoodSprite(ids[0])) << "shown for 1.25 s";
  // Brings the hint to 1.3 s, past its 1.25 s, so the placeholders return at 1.5 scale while the
  // served dish keeps its picture.
  Seconds(0.1);
  for (int slot : {1, 2}) {
    EXPECT_EQ(SlotOf(order, slot).Sprite, order.OnGamePlaceholders[static_cast<std::size_t>(slot)]);
    EXPECT_FLOAT_EQ(SlotScale(order, slot), 1.5f);
  }
  EXPECT_EQ(SlotOf(order, 0).Sprite, Orders().GetFoodSprite(ids[1]));
  EXPECT_EQ(Phase(), GameManager::GamePhase::Guess);
  EXPECT_EQ(Game().LastPhaseBeforePause, GameManager::GamePhase::Guess);
}

}  // namespace
}  // namespace eatery::test
