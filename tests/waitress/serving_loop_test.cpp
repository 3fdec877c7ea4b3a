// The whole serving loop through the real scenes with pointer input only: the home screen's
// Normal button, a wave seated, its orders memorised, each dish built at the counter and sent to
// its table, the tables tapped clean, the glove change, and the next wave seated and served.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "orders/food_behavior.h"
#include "orders/sambal_behavior.h"
#include "platform/core/trace.h"
#include "tests/waitress/waitress_scene_fixture.h"

namespace eatery::test {
namespace {

class ServingLoopTest : public WaitressSceneFixture {
 protected:
  // Seats the queue's customers on `tables`, memorises the orders, and serves every dish.
  void SeatAndServe(const std::vector<int>& tables) {
    ASSERT_TRUE(RunUntil([this] { return Phase() == GameManager::GamePhase::Seating && Queue().IsQueueReady(); }));
    std::vector<std::string> customers;
    for (const auto& ref : Queue().QueueList)
      if (const CustomerBehavior* c = ref.Get()) customers.push_back(c->Object().Name);
    ASSERT_EQ(customers.size(), tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) Drag(customers[i], TablePath(tables[i]));
    ASSERT_EQ(Phase(), GameManager::GamePhase::Memorize);
    std::map<int, std::vector<int>> memorised;
    for (int table : tables) memorised[table] = Dishes(*Bubble(table));
    StartGuessing();  // the skip button
    const int score = Game().CurrentScore;
    int served = 0;
    for (int table : tables)
      for (int dish : memorised[table]) {
        ASSERT_TRUE(RunUntil([this] { return HerPhase() == WaitressPhase::Ready; }));
        Build(dish);
        ASSERT_EQ(Orders().CurrentDeliveryFoodId(), dish);
        ASSERT_TRUE(RunUntil([this] { return !Waitress().IsDelivering; }));
        Tap(TablePath(table));
        ASSERT_EQ(HerPhase(), WaitressPhase::Delivery);
        ASSERT_TRUE(RunUntil([&] { return Game().CurrentScore == score + 10 * (served + 1); }));
        ++served;
      }
    EXPECT_EQ(Game().CurrentLife, 3);
    for (int table : tables) {
      ASSERT_TRUE(RunUntil([&] { return Table(table).IsDoneEating; }, 30.0)) << "Table-" << table;
      ASSERT_TRUE(RunUntil([this] { return !Waitress().IsCleaning; }));
      Tap(TablePath(table));
      ASSERT_TRUE(RunUntil([&] { return Table(table).IsCleaned; })) << "Table-" << table;
    }
  }
};

TEST_F(ServingLoopTest, TwoWavesAreSeatedServedAndCleanedWithAGloveChangeBetween) {
  Launch();
  WaveInfo wave;
  wave.CustomerNumber = {{1}, {1}};
  WaveManager::Of(World())->WaveDetail = {wave, wave};
  WaveManager::Of(World())->NormalModeRepeatIndex = 1;
  StartGame();
  const bool outfit = Waitress().SwitchColor;
  SeatAndServe({1, 4});
  ASSERT_TRUE(RunUntil([&] { return Waitress().SwitchColor != outfit && !Waitress().IsSwitching(); }, 30.0));
  SeatAndServe({2, 3});
  EXPECT_EQ(Game().CurrentScore, 40);
  EXPECT_EQ(Game().CurrentLife, 3);
}

// A game lost through the real scene: every life goes on wrong dishes built at the counter and
// sent by a tap on the table, or on orders left to run out, and the HUD ends the game (its own
// tests follow the game to its result window).
TEST_F(ServingLoopTest, WrongDishesOrExpiredTimersTakeEveryLife) {
  for (bool byTimers : {false, true}) {
    SCOPED_TRACE(byTimers ? "expired timers" : "wrong dishes");
    Launch();
    // The trace's one line for the end of the game.
    std::vector<std::string> ends;
    platform::Trace::SetSink([&ends](std::string_view kind, std::string_view detail) {
      if (kind == "end") ends.emplace_back(detail);
    });
    struct SinkReset {
      ~SinkReset() { platform::Trace::SetSink(nullptr); }
    } sinkReset;
    WaveInfo wave;
    wave.CustomerNumber = {{1}, {1}, {1}};
    WaveManager::Of(World())->WaveDetail = {wave};
    WaveManager::Of(World())->NormalModeRepeatIndex = 0;
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return Phase() == GameManager::GamePhase::Seating && Queue().IsQueueReady(); }));
    std::vector<std::string> customers;
    for (const auto& ref : Queue().QueueList)
      if (const CustomerBehavior* c = ref.Get()) customers.push_back(c->Object().Name);
    ASSERT_EQ(customers.size(), 3u);
    const int tables[] = {1, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) Drag(customers[i], TablePath(tables[i]));
    std::map<int, int> wanted;
    for (int table : tables) wanted[table] = Dishes(*Bubble(table))[0];
    StartGuessing();
    if (byTimers) {
      ASSERT_TRUE(RunUntil([this] { return Game().CurrentLife == 0; }, 80.0));
    } else {
      for (int table : tables) {
        // Any dish on the counter that this order does not want.
        int wrong = -1;
        for (platform::SceneObject* item : World().FindByPath("Counter")->Children())
          if (const auto* plate = item->GetComponent<FoodBehavior>(); plate && plate->FoodId() >= 0 &&
                                                                       plate->FoodId() != wanted[table] &&
                                                                       item->Name != "ComboPlate")
            wrong = plate->FoodId();
        ASSERT_GE(wrong, 0);
        ASSERT_TRUE(RunUntil([this] { return HerPhase() == WaitressPhase::Ready; }));
        const int lives = Game().CurrentLife;
        Build(wrong);
        ASSERT_TRUE(RunUntil([this] { return !Waitress().IsDelivering; }));
        Tap(TablePath(table));
        ASSERT_TRUE(RunUntil([&] { return Game().CurrentLife == lives - 1; }, 10.0)) << "Table-" << table;
      }
    }
    EXPECT_EQ(Game().CurrentLife, 0);
    EXPECT_EQ(Game().CurrentScore, 0);  // -5 each, floored at 0
    // The last life ends the game, and every tween with it: whoever has not walked out yet
    // stops where they stand.
    EXPECT_EQ(Phase(), GameManager::GamePhase::GameOver);
    std::map<std::string, platform::Vec3> standing;
    for (const auto& name : customers)
      if (platform::SceneObject* c = World().FindByPath(name)) standing[name] = c->WorldPosition();
    Seconds(5);
    for (const auto& [name, at] : standing) {
      ASSERT_NE(World().FindByPath(name), nullptr) << name;
      EXPECT_TRUE(Near(World().FindByPath(name)->WorldPosition(), at)) << name;
    }
    // Left to run out, the first order's customer walks out before the last runs out, and the
    // next wave's customers come in: the game reached wave 2.
    EXPECT_EQ(ends, std::vector<std::string>{byTimers ? "mode=Normal score=0 lives=0 wave=2"
                                                      : "mode=Normal score=0 lives=0 wave=1"});
  }
}

}  // namespace
}  // namespace eatery::test
