// The signs of the player's actions through the real game scene: refusals shake and flash, the
// dragged dish follows the finger to a marked table, scores rise from the table, a replaced dish
// leaves the tray, a lost life's heart breaks. The rules themselves do not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orders/delivery_drag_sign.h"
#include "platform/render/sprite_renderer.h"
#include "screens/signs/action_signs.h"
#include "tests/screens/ui_controller_fixture.h"

namespace eatery {
namespace {

class ActionSignsTest : public test::UIControllerFixture {
 protected:
  ActionSigns& Signs() { return *ActionSigns::Of(World()); }
  platform::Color TintOf(const std::string& path) {
    return World().FindByPath(path)->GetComponent<platform::SpriteRenderer>()->Color;
  }
  DeliveryDragSign& DragSign() { return *World().FindByPath("DeliveryDrag")->GetComponent<DeliveryDragSign>(); }
};

TEST_F(ActionSignsTest, RefusedTapsAndDragsShakeAndFlashWhileTheRulesStay) {
  Launch();
  // A customer walking in, before the queue opens: it shakes and stays where it goes.
  SetOneDishWaves(2);
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return Customer(1) && Near(Customer(1)->Object().WorldPosition(), Queue().QueueSpot[0]); }));
  ASSERT_FALSE(Queue().IsQueueReady());
  const int before = Signs().RefusalCount();
  Drag(CustomerPath(1), TablePath(3));
  EXPECT_EQ(Signs().RefusalCount(), before + 1);
  EXPECT_TRUE(Near(Customer(1)->Object().WorldPosition(), Queue().QueueSpot[0]));
  EXPECT_FALSE(Table(3).IsOccupied);

  Launch();
  SeatFirstWave({1, 4});
  ASSERT_EQ(Phase(), GamePhase::Memorize);
  // A plate in the memorize phase: refused, nothing on the tray.
  int refusals = Signs().RefusalCount();
  const std::string plate = "Counter/SideDish-1";
  const float plateX = World().FindByPath(plate)->LocalPosition.x;
  Input().FeedPointerDown(CentreOf(plate).x, CentreOf(plate).y);
  Frames(2);
  Input().FeedPointerUp(CentreOf(plate).x, CentreOf(plate).y);
  Frames(2);
  EXPECT_EQ(Signs().RefusalCount(), refusals + 1);
  EXPECT_LT(TintOf(plate).r, 0.9f) << "greyed";
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  Seconds(0.5);
  EXPECT_EQ(TintOf(plate), platform::Color::White()) << "the flash is short";
  EXPECT_EQ(World().FindByPath(plate)->LocalPosition.x, plateX) << "back where it stood";
  // The condiment and the rice pot outside guessing.
  refusals = Signs().RefusalCount();
  Tap("Counter/RicePot");
  Tap("Counter/Sambal-1");
  EXPECT_EQ(Signs().RefusalCount(), refusals + 2);

  Tap("Canvas/Clock/MemorizeSkipButton");
  ASSERT_EQ(Phase(), GamePhase::Guess);
  // A drag to a table with an empty tray: the table shakes, the waitress stays.
  refusals = Signs().RefusalCount();
  Tap(TablePath(1));
  EXPECT_EQ(Signs().RefusalCount(), refusals + 1);
  EXPECT_FALSE(Waitress().IsDelivering);
  // A condiment before the rice: the tap sound and a refusal; the plate is not changed.
  refusals = Signs().RefusalCount();
  Tap("Counter/Sambal-2");
  EXPECT_EQ(Signs().RefusalCount(), refusals + 1);

  // The waitress on her way: a second delivery is refused with a sign on the table and on her.
  Build(WrongDishFor(4));
  Tap(TablePath(1));
  ASSERT_TRUE(Waitress().IsDelivering);
  refusals = Signs().RefusalCount();
  Tap(TablePath(4));
  EXPECT_EQ(Signs().RefusalCount(), refusals + 1);
  EXPECT_GE(Signs().ShakeCount(), 1);
  // And a plate while she walks (the waitress is not ready).
  Tap("Counter/Dessert-1");
  EXPECT_EQ(Signs().RefusalCount(), refusals + 2);
}

TEST_F(ActionSignsTest, TheDraggedDishFollowsTheFingerToAMarkedTableAndAReplacedDishLeaves) {
  Launch();
  SeatFirstWave({1, 4});
  Tap("Canvas/Clock/MemorizeSkipButton");
  ASSERT_EQ(Phase(), GamePhase::Guess);
  Tap("Counter/SideDish-1");
  EXPECT_EQ(Signs().LeavingCount(), 0) << "nothing was on the tray";
  Tap("Counter/SideDish-2");
  EXPECT_EQ(Signs().LeavingCount(), 1) << "the first dish leaves the tray";
  EXPECT_EQ(DishesOnTray(), 1);

  // Press on the counter, move towards table 4, hold over it.
  const platform::Vec2 from = CentreOf("Counter/Dessert-1");
  const platform::Vec2 to = CentreOf(TablePath(4));
  Input().FeedPointerDown(from.x, from.y);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Input().FeedPointerMove(from.x + (to.x - from.x) * static_cast<float>(i) / 10.0f, from.y + (to.y - from.y) * static_cast<float>(i) / 10.0f);
    Frames(1);
  }
  EXPECT_TRUE(DragSign().IsShowing());
  EXPECT_EQ(DragSign().MarkedTable(), &Table(4));
  platform::SceneObject* marker = World().FindByPath("DeliveryDrag/DragMarker");
  ASSERT_NE(marker, nullptr);
  const platform::Vec3 finger = Input().PointerWorldPosition();
  EXPECT_NEAR(marker->WorldPosition().x, finger.x, 1e-3f);
  EXPECT_TRUE(Indicator()->ActiveInHierarchy()) << "the table is marked";
  Input().FeedPointerUp(to.x, to.y);
  Frames(2);
  EXPECT_FALSE(DragSign().IsShowing());
  EXPECT_FALSE(Indicator()->ActiveInHierarchy());
  EXPECT_TRUE(Waitress().IsDelivering) << "the delivery itself is the rules'";
}

TEST_F(ActionSignsTest, AWrongDishShakesTheBubbleAngersTheCustomerCostsPointsAndBreaksAHeart) {
  Launch();
  SeatFirstWave({1, 4});
  Tap("Canvas/Clock/MemorizeSkipButton");
  Game().CurrentScore = 20;
  const platform::Vec3 bubbleAt = Bubble(1)->Object().WorldPosition();
  Send(WrongDishFor(1), 1);
  EXPECT_EQ(Game().CurrentScore, 15);
  EXPECT_EQ(Signs().RisingCount(), 1) << "the -5";
  EXPECT_EQ(World().FindByPath("Canvas/Signs/ScoreDown")->GetComponent<platform::UIText>()->Text, "-5");
  EXPECT_EQ(Signs().BreakingCount(), 1);
  EXPECT_EQ(Customer(1)->CustomerAnimator->CurrentState(), "angry");
  Seconds(std::max(ActionSigns::kRiseSeconds, ActionSigns::kHeartSeconds) + 0.1);
  EXPECT_EQ(Signs().RisingCount(), 0);
  EXPECT_EQ(Signs().BreakingCount(), 0);
  EXPECT_EQ(World().FindByPath("Canvas/Signs/ScoreDown"), nullptr) << "gone once risen";
  EXPECT_EQ(Bubble(1)->Object().WorldPosition().x, bubbleAt.x) << "the bubble shook and stands again";

  // A right one: "+10" from the table.
  const int dish = Dishes(*Bubble(4))[0];
  Send(dish, 4);
  EXPECT_EQ(World().FindByPath("Canvas/Signs/ScoreUp")->GetComponent<platform::UIText>()->Text, "+10");
}

}  // namespace
}  // namespace eatery
