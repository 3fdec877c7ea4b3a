// The endings of a seated customer, driven as a finished or failed order drives them: eating,
// taking the food away, or leaving at once; each walks out by the side it faced.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {
namespace {

class LeavingTest : public CustomerSceneFixture {
 protected:
  // A one-customer wave seated at `table`, with the given customer look forced.
  CustomerBehavior& SeatOne(int table, const char* look = nullptr) {
    Launch();
    SetWaves({1, 1});
    StartGame();
    if (look) ForceLook(look);
    EXPECT_TRUE(WaitForQueue());
    Seat({{1, table}});
    return *Customer(1);
  }
  // Replaces the first wave's customer by one of the given look (the templates are picked at
  // random; a take-away customer is one of them).
  void ForceLook(const char* look) {
    for (const platform::Template* prefab : Queue().CustomerPrefabs)
      if (prefab->Path().find(look) != std::string::npos) Queue().CustomerPrefabs = {prefab};
    World().Destroy(Customer(1)->Object());
    Frames(1);
    Queue().CustomerCount = 0;
    Queue().SpawnCustomer();
  }
  // Runs until the customer is gone, noting when it starts walking, how it looks then, its state
  // at some moments, and how near it came to the first point of `exit`.
  struct Walk {
    double secondsBeforeWalking = -1;
    std::string walkState;
    bool mirroredWhileWalking = false;
    std::vector<std::string> statesAt;  // at each of the asked seconds
    float nearestToFirstExit = 1e9f;
    bool destroyed = false;
  };
  Walk WatchLeaving(CustomerBehavior& c, const std::function<void()>& start, std::vector<double> sampleSeconds = {},
                    platform::Vec3 firstExit = {}) {
    Walk walk;
    platform::ObjectHandle handle(&c.Object());
    const platform::Vec3 seat = c.Object().WorldPosition();
    const double begin = Time();
    start();
    RunUntil([&] {
      CustomerBehavior* alive = handle ? handle.Get()->GetComponent<CustomerBehavior>() : nullptr;
      if (!alive) return true;
      const double t = Time() - begin;
      while (walk.statesAt.size() < sampleSeconds.size() && t >= sampleSeconds[walk.statesAt.size()])
        walk.statesAt.push_back(alive->CustomerAnimator->CurrentState());
      const platform::Vec3 at = alive->Object().WorldPosition();
      walk.nearestToFirstExit = std::min(walk.nearestToFirstExit, platform::Vec3::Distance(at, firstExit));
      if (walk.secondsBeforeWalking < 0 && !Near(at, seat)) {
        walk.secondsBeforeWalking = t;
        walk.walkState = alive->CustomerAnimator->CurrentState();
        walk.mirroredWhileWalking = alive->CustomerRenderer->FlipX;
      }
      return false;
    }, 20.0);
    walk.destroyed = !handle;
    return walk;
  }
};

TEST_F(LeavingTest, AnEatInCustomerEatsThenIsHappyThenWalksOutByTheSideItFaced) {
  struct Case {
    int table;
    bool facingRight;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.table);
    CustomerBehavior& customer = SeatOne(c.table, "auntie");
    ASSERT_FALSE(customer.IsTakeAway);
    EXPECT_EQ(customer.IsFacingRight, c.facingRight);
    Game().SetCurrentServedCustomer(1);
    const auto& exit = customer.IsFacingRight ? Queue().ExitLeftSpot : Queue().ExitRightSpot;
    const Walk walk = WatchLeaving(
        customer,
        [&] {
          customer.PlayEat();
          EXPECT_EQ(customer.CustomerAnimator->CurrentState(), "eat");
          EXPECT_EQ(customer.CustomerRenderer->FlipX, !c.facingRight);
        },
        {1.0, 3.0}, exit[0]);
    EXPECT_EQ(walk.statesAt, (std::vector<std::string>{"eat", "happy"}));
    // Each wait resumes in the first frame after it is over, and the walk shows a frame later.
    EXPECT_NEAR(walk.secondsBeforeWalking, 4.0, 5 * kFrameSeconds);
    EXPECT_EQ(walk.walkState, "walk");
    EXPECT_EQ(walk.mirroredWhileWalking, c.facingRight) << "faces the side it leaves by";
    EXPECT_LT(walk.nearestToFirstExit, 0.5f) << "leaves through its side's exit";
    EXPECT_TRUE(walk.destroyed);
    EXPECT_TRUE(Table(c.table).IsDoneEating);
    EXPECT_EQ(Game().CurrentServedCustomer, 0);
  }
}

TEST_F(LeavingTest, ATakeAwayCustomerIsHappyForASecondAndCarriesTheFoodOut) {
  CustomerBehavior& customer = SeatOne(4, "rider");
  ASSERT_TRUE(customer.IsTakeAway);
  const Walk walk = WatchLeaving(customer, [&] { customer.TakeAway(); });
  EXPECT_NEAR(walk.secondsBeforeWalking, 1.0, 0.05);
  EXPECT_EQ(walk.walkState, "take");
  EXPECT_TRUE(walk.destroyed);
}

TEST_F(LeavingTest, ACustomerWhoseOrderFailedWalksOutAtOnceWithoutTheFood) {
  CustomerBehavior& customer = SeatOne(3, "rider");
  const Walk walk = WatchLeaving(customer, [&] { customer.LeftVostrel(); });
  EXPECT_LT(walk.secondsBeforeWalking, 0.05);
  EXPECT_EQ(walk.walkState, "walk");
  EXPECT_TRUE(walk.destroyed);
}

TEST_F(LeavingTest, HappyAndAngryAlwaysShowAndSpeakAboutHalfTheTime) {
  CustomerBehavior& customer = SeatOne(1, "student");
  int spoke = 0;
  for (int i = 0; i < 200; ++i) {
    customer.CustomerAudio->Stop();
    customer.CustomerAudio->Clip = nullptr;
    if (i % 2) customer.PlayHappy(); else customer.PlayAngry();
    EXPECT_EQ(customer.CustomerAnimator->CurrentState(), i % 2 ? "happy" : "angry");
    if (customer.CustomerAudio->Clip) {
      ++spoke;
      EXPECT_EQ(customer.CustomerAudio->Clip, i % 2 ? customer.HappyClip : customer.AngryClip);
    }
  }
  EXPECT_GT(spoke, 70);
  EXPECT_LT(spoke, 130);
}

}  // namespace
}  // namespace eatery::test
