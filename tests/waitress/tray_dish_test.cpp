// The dish on the waitress's tray through the real game scene with pointer input: the one the
// counter put there last is the one the bubble judges, and one sent to an order that ends on her
// way stays on her tray.
#include <gtest/gtest.h>

#include <vector>

#include "tests/waitress/waitress_scene_fixture.h"

namespace eatery::test {
namespace {

class TrayDishTest : public WaitressSceneFixture {
 protected:
  // One customer of two dishes on Table-1, the counter as dealt, guessing.
  void SetUp() override {
    WaitressSceneFixture::SetUp();
    Launch();
    SetWaveOrders({2});
    StartGame();
    ASSERT_TRUE(WaitForQueue());
    Drag(CustomerPath(1), TablePath(1));
    ASSERT_EQ(Phase(), GameManager::GamePhase::Memorize);
    Seconds(0.3);
    StartGuessing();
    ASSERT_TRUE(RunUntil([this] { return HerPhase() == WaitressPhase::Ready; }));
  }
  // The player's gesture: from her tray onto the table.
  void Send(int table) { Drag("Waitress/Tray", TablePath(table)); }
};

TEST_F(TrayDishTest, TheDishTheCounterPutLastIsTheOneJudged) {
  OrderBehavior& order = *Bubble(1);
  const std::vector<int> ids = Dishes(order);
  ASSERT_EQ(ids.size(), 2u);
  const int score = Game().CurrentScore;
  Build(ids[0]);
  Build(ids[1]);  // takes the place of the first
  ASSERT_EQ(Orders().CurrentDeliveryFoodId(), ids[1]);
  ASSERT_EQ(DishesOnTray(), 1);
  Send(1);
  ASSERT_EQ(HerPhase(), WaitressPhase::Delivery);
  ASSERT_TRUE(RunUntil([&] { return order.OrderDelivered == 1; }));
  EXPECT_EQ(order.CorrectOrder, 1);
  EXPECT_EQ(Dishes(order), std::vector<int>{ids[0]}) << "the first dish is still missing";
  EXPECT_EQ(SlotOf(order, 0).Sprite, Orders().GetFoodSprite(ids[1]));
  EXPECT_EQ(Game().CurrentScore, score + 10);
  EXPECT_EQ(Game().CurrentLife, 3);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  Frames(1);
  EXPECT_EQ(DishesOnTray(), 0) << "she cleared her tray";
}

TEST_F(TrayDishTest, ADishSentToAnOrderThatEndsOnHerWayStaysOnHerTray) {
  OrderBehavior& order = *Bubble(1);
  const int dish = Dishes(order)[1];
  Build(dish);
  Send(1);
  ASSERT_EQ(HerPhase(), WaitressPhase::Delivery);
  order.OrderFailed();  // its time ran out while she walked
  const int score = Game().CurrentScore;
  const int lives = Game().CurrentLife;
  ASSERT_TRUE(RunUntil([this] { return HerPhase() == WaitressPhase::Ready; }));
  EXPECT_EQ(Game().CurrentScore, score);
  EXPECT_EQ(Game().CurrentLife, lives);
  EXPECT_EQ(order.OrderDelivered, 0);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), dish);
  EXPECT_EQ(DishesOnTray(), 1);
}

}  // namespace
}  // namespace eatery::test
