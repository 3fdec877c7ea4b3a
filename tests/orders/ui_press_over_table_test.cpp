// A press on a button of the HUD or of a panel, with a customer's table lying right under it,
// belongs to the button alone: it sends no dish to the table, cleans nothing and picks up no
// customer. Each button is tapped with the table moved under its centre, through the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/table_behavior.h"
#include "orders/order_behavior.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/camera.h"
#include "screens/tutorial_ui.h"
#include "tests/orders/order_scene_fixture.h"

namespace eatery::test {
namespace {

class UIPressOverTableTest : public OrderSceneFixture {
 protected:
  // Moves Table-1 (its customer, bubble and plates with it) so that its area's centre lies under
  // the centre of the UI object at `path`.
  void PutTableUnder(const std::string& path) {
    platform::SceneObject& table = Table(1).Object();
    const auto* area = table.GetComponent<platform::BoxCollider>();
    const platform::Vec3 centre = table.WorldPosition() + platform::Vec3{area->Offset.x, area->Offset.y, 0.0f};
    const platform::Vec2 at = CentreOf(path);
    platform::Vec3 target = platform::Camera::Main(World())->ScreenToWorld(at);
    target.z = centre.z;
    table.LocalPosition = table.LocalPosition + (target - centre);
  }
  // Table-1 under the button, then a tap on the button as a finger gives it (press, hold, release).
  void TapOverTable(const std::string& path) {
    PutTableUnder(path);
    Frames(1);
    Tap(path);
  }
};

TEST_F(UIPressOverTableTest, AButtonOverATableTakesThePressAndTheTableHearsNothing) {
  SeatWave({1, 1}, {1, 2});
  std::vector<std::string> delivered;
  auto onDelivered = OrderBehavior::OnOrderDelivered.In(World()).Connect(
      [&](OrderBehavior& o) { delivered.push_back(o.Object().Name); });
  const platform::Vec3 tableHome = Table(1).Object().LocalPosition;
  int cleanings = 0;
  auto onCleaned = TableBehavior::OnTableCleaned.In(World()).Connect([&](TableBehavior&) { ++cleanings; });

  // The countdown's skip button, the HUD's buttons, then the pause window's and the tutorial's
  // opened from it; the pause window's resume button last.
  TapOverTable(kSkipButton);
  ASSERT_EQ(Phase(), GameManager::GamePhase::Guess);
  PutOnTray(Dishes(*Bubble(1))[0]);  // a dish on the tray to send
  for (const char* button : {"Canvas/TopRightHUD/HintButton", "Canvas/TopRightHUD/MuteButton",
                             "Canvas/TopRightHUD/MuteButton", "Canvas/TopRightHUD/PauseButton"}) {
    SCOPED_TRACE(button);
    TapOverTable(button);
    Seconds(0.5);
    EXPECT_TRUE(delivered.empty());
  }
  ASSERT_EQ(Phase(), GameManager::GamePhase::Pause);
  for (const char* button : {"Canvas/PauseWindow/MuteButton", "Canvas/PauseWindow/MuteButton",
                             "Canvas/PauseWindow/HelpButton", "Canvas/TutorialPanel/Card/NextButton",
                             "Canvas/TutorialPanel/Card/PrevButton", "Canvas/TutorialPanel/Card/CloseButton",
                             "Canvas/PauseWindow/UnPauseButton"}) {
    SCOPED_TRACE(button);
    TapOverTable(button);
    Seconds(0.5);
    EXPECT_TRUE(delivered.empty());
  }
  EXPECT_EQ(Phase(), GameManager::GamePhase::Guess);
  EXPECT_EQ(cleanings, 0);

  // The same tap on the table itself, back where it stood, does send the dish.
  Table(1).Object().LocalPosition = tableHome;
  Frames(1);
  Tap(TablePath(1));
  EXPECT_EQ(delivered, std::vector<std::string>{"Order_Table-1"});
}

// A queued customer under the HUD's mute button is not picked up by a tap on the button.
TEST_F(UIPressOverTableTest, AButtonOverAQueuedCustomerPicksNobodyUp) {
  Launch();
  SetWaveOrders({1, 1});
  StartGame();
  ASSERT_TRUE(WaitForQueue());
  ASSERT_EQ(Phase(), GameManager::GamePhase::Seating);
  CustomerBehavior& customer = *Customer(1);
  const platform::Vec2 button = CentreOf("Canvas/TopRightHUD/MuteButton");
  platform::Vec3 under = platform::Camera::Main(World())->ScreenToWorld(button);
  under.z = customer.Object().LocalPosition.z;
  customer.Object().LocalPosition = under;
  customer.QueuePosition = under;
  Frames(1);
  Input().FeedPointerDown(button.x, button.y);
  Frames(3);
  EXPECT_FALSE(customer.IsDragging);
  Input().FeedPointerMove(button.x + 200.0f, button.y + 200.0f);
  Frames(3);
  Input().FeedPointerUp(button.x + 200.0f, button.y + 200.0f);
  Frames(2);
  EXPECT_FALSE(customer.IsDragging);
  EXPECT_EQ(customer.Object().LocalPosition, under);
}

}  // namespace
}  // namespace eatery::test
