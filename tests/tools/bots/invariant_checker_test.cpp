// The rules the bots check, each broken on purpose in the real game scene: the checker names
// what broke, and stays quiet on the states the game legitimately passes through.
#include "tools/bots/invariant_checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "screens/tutorial_ui.h"
#include "screens/ui_controller.h"
#include "tests/orders/order_scene_fixture.h"
#include "waitress/waitress_behavior.h"

namespace eatery::test {
namespace {

using bots::InvariantChecker;
using GamePhase = GameManager::GamePhase;
using WaitressPhase = GameManager::WaitressPhase;

class InvariantCheckerTest : public OrderSceneFixture {
 protected:
  // Frames with the checker watching each; the first broken rule, or nothing.
  std::optional<std::string> Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(engine->RunFrame());
      if (auto broken = checker.CheckFrame(World())) return broken;
    }
    return std::nullopt;
  }
  // A game in its first wave, seated at tables 1 and 4, the orders showing.
  void SeatedGame() {
    SeatWave({1, 2}, {1, 4});
    ASSERT_EQ(Watch(2), std::nullopt);
  }

  InvariantChecker checker;
};

TEST_F(InvariantCheckerTest, TheGameStateOutsideItsBoundsIsNamed) {
  struct Case {
    const char* name;
    std::function<void(GameManager&, OrderManager&)> breakIt;
    const char* expected;  // part of the message; nullptr: nothing is broken
  };
  const Case cases[] = {
      {"four lives in Normal", [](GameManager& g, OrderManager&) { g.CurrentLife = 4; }, "lives 4 outside 0..3"},
      {"negative lives", [](GameManager& g, OrderManager&) { g.CurrentLife = -1; }, "lives -1 outside 0..3"},
      {"no life left", [](GameManager& g, OrderManager&) { g.CurrentLife = 0; }, nullptr},
      {"two lives in Extreme",
       [](GameManager& g, OrderManager&) {
         g.CurrentGameMode = GameManager::GameMode::Extreme;
         g.CurrentLife = 2;
       },
       "lives 2 outside 0..1"},
      {"a negative score", [](GameManager& g, OrderManager&) { g.CurrentScore = -5; }, "score -5 below 0"},
      {"a dish id off the menu",
       [](GameManager&, OrderManager& o) {
         FoodType offTheMenu = *o.GetFood(41);
         offTheMenu.FoodId = 99;
         DeliveryTray::Of(o.GetWorld())->Put(offTheMenu);
       },
       "99 is not in the catalogue"},
      {"a dish of the menu",
       [](GameManager&, OrderManager& o) { DeliveryTray::Of(o.GetWorld())->Put(*o.GetFood(41)); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checker = InvariantChecker();
    SeatedGame();
    c.breakIt(Game(), Orders());
    const auto broken = checker.CheckFrame(World());
    if (!c.expected) {
      EXPECT_EQ(broken, std::nullopt);
      continue;
    }
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find(c.expected), std::string::npos) << *broken;
  }
}

TEST_F(InvariantCheckerTest, AnOpenBubbleMustAccountForEveryDish) {
  SeatedGame();
  OrderBehavior& order = *Bubble(4);
  ASSERT_EQ(order.OrderCount, 2);
  // Served one: a mark and a dish fewer, one delivery counted.
  order.OrderList.erase(order.OrderList.begin());
  ++order.CorrectOrder;
  ++order.OrderDelivered;
  EXPECT_EQ(checker.CheckFrame(World()), std::nullopt);

  order.OrderList.clear();  // a dish lost without a mark
  auto broken = checker.CheckFrame(World());
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->find("Order_Table-4: CorrectOrder 1 + 0 dishes left != OrderCount 2"), std::string::npos) << *broken;

  ++order.CorrectOrder;  // a mark for a dish never delivered
  broken = checker.CheckFrame(World());
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->find("CorrectOrder 2 > OrderDelivered 1"), std::string::npos) << *broken;
}

TEST_F(InvariantCheckerTest, ThePhasePairAllowsOnlyThePauseAndTheSceneReloads) {
  SeatedGame();
  GameManager& game = Game();
  game.CurrentGamePhase = GamePhase::Pause;  // paused in the memorize phase
  EXPECT_EQ(checker.CheckFrame(World()), std::nullopt);

  game.LastPhaseBeforePause = GamePhase::Pause;  // a pause of a pause: it could never resume
  auto broken = checker.CheckFrame(World());
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->find("Pause as the phase to resume in"), std::string::npos) << *broken;

  game.CurrentGamePhase = GamePhase::Guess;  // written alone
  game.LastPhaseBeforePause = GamePhase::Memorize;
  broken = checker.CheckFrame(World());
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->find("CurrentGamePhase Guess but LastPhaseBeforePause Memorize"), std::string::npos) << *broken;

  // FirstRun written alone, as the restart button does, is wrong once the game scene has run...
  game.CurrentGamePhase = GamePhase::FirstRun;
  EXPECT_TRUE(checker.CheckFrame(World()).has_value());
  // ...and right on the home screen, where the home button leaves it.
  World().LoadScene(0);
  EXPECT_EQ(Watch(3), std::nullopt);
  EXPECT_EQ(World().CurrentSceneIndex(), 0);
}

// Each panel shown over the game by hand, as a stray press would leave it; and the pause and the
// tutorial opened the game's own ways, which keep every rule.
TEST_F(InvariantCheckerTest, APanelOverARunningGameOrAPauseWithoutItsWindowIsCaught) {
  const auto hud = [this]() -> UIController& { return *World().FindByPath("Canvas")->GetComponent<UIController>(); };
  const auto show = [this](const char* path) { World().FindByPath(path)->LocalScale = platform::Vec3::One(); };
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    int frames;
    const char* expected;  // part of the message; nullptr: nothing is broken
  };
  const Case cases[] = {
      {"the tutorial over the countdown", [&] { show("Canvas/TutorialPanel"); }, 1,
       "Canvas/TutorialPanel open while game time runs (phase Memorize)"},
      {"the tutorial reopened over the countdown",
       [this] { World().FindByPath("Canvas/TutorialPanel")->GetComponent<TutorialUI>()->ShowTut(); }, 10,
       "Canvas/TutorialPanel open while game time runs"},
      {"the result window before game over", [&] { show("Canvas/ResultWindow"); }, 1,
       "Canvas/ResultWindow open in phase Memorize"},
      {"the pause window standing with time running", [&] { show("Canvas/PauseWindow"); }, 1,
       "Canvas/PauseWindow open while game time runs"},
      {"Pause with no window", [this] { Game().CurrentGamePhase = GamePhase::Pause; }, 40,
       "phase Pause with no pause window"},
      {"the pause button's pause", [&] { hud().PauseGame(); }, 40, nullptr},
      {"the tutorial opened while paused",
       [&] {
         hud().PauseGame();
         ASSERT_EQ(Watch(30), std::nullopt);
         World().FindByPath("Canvas/TutorialPanel")->GetComponent<TutorialUI>()->ShowTut();
       },
       30, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checker = InvariantChecker();
    SeatedGame();
    c.breakIt();
    const auto broken = Watch(c.frames);
    if (!c.expected) {
      EXPECT_EQ(broken, std::nullopt);
      continue;
    }
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find(c.expected), std::string::npos) << *broken;
  }
}

TEST_F(InvariantCheckerTest, AWaitressBusyAndStillForMoreThanFiveSecondsIsCaught) {
  SeatedGame();
  Game().StartGame();  // the countdown over: a game under way
  ASSERT_EQ(Watch(1), std::nullopt);
  for (WaitressPhase phase : {WaitressPhase::Delivery, WaitressPhase::Cleaning}) {
    SCOPED_TRACE(static_cast<int>(phase));
    Game().CurrentWaitressPhase = phase;
    EXPECT_EQ(Watch(295), std::nullopt);  // 4.9 s
    const auto broken = Watch(20);
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("stood still in"), std::string::npos) << *broken;
    Game().CurrentWaitressPhase = WaitressPhase::Ready;
    EXPECT_EQ(Watch(1), std::nullopt);
  }
  // A pause stops game time: standing still through it is no fault.
  Game().CurrentWaitressPhase = WaitressPhase::Delivery;
  World().Clock().TimeScale = 0.0f;
  EXPECT_EQ(Watch(600), std::nullopt);
}

TEST_F(InvariantCheckerTest, ObjectsLeftBehindByASceneLoadAreCounted) {
  InvariantChecker::Limits limits;
  limits.ObjectSlack = 5;
  checker = InvariantChecker(limits);
  SeatWave({1}, {1});
  World().LoadScene(1);  // the game scene again, as the restart button loads it
  EXPECT_EQ(Watch(3), std::nullopt);
  // Objects that survive every load pile up.
  for (int i = 0; i < 10; ++i) World().KeepAcrossLoads(World().CreateObject("Leak"));
  World().LoadScene(1);
  const auto broken = Watch(3);
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->find("scene 1 loaded with"), std::string::npos) << *broken;

  limits.MaxObjects = 50;
  checker = InvariantChecker(limits);
  const auto tooMany = Watch(1);
  ASSERT_TRUE(tooMany.has_value());
  EXPECT_NE(tooMany->find("more than 50"), std::string::npos) << *tooMany;
}

}  // namespace
}  // namespace eatery::test
